#include "engine/input/key.h"

#include "engine/input/sdl_keys.h"

#include <SDL.h>
#include <string>

namespace engine {

Key KeyFromName(std::string_view name) {
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    return code == SDL_SCANCODE_UNKNOWN ? Key::None : KeyFromScancode(code);
}

const char* KeyName(Key key) {
    const SDL_Scancode code = ScancodeOf(key);
    return code == SDL_SCANCODE_UNKNOWN ? "None" : SDL_GetScancodeName(code);
}

} // namespace engine
