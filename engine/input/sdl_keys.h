#pragma once

#include "engine/input/key.h"

#include <SDL.h>

namespace engine {

// Between our keys and SDL's physical key codes.
Key KeyFromScancode(SDL_Scancode code);
SDL_Scancode ScancodeOf(Key key);

} // namespace engine
