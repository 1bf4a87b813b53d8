/*
 * Forwards a named button's press query to the engine's input.
 */
#include "game/transport/shortcut_keys.h"

#include "engine/input/input.h"

namespace shortcut_keys {

bool PressedThisFrame(const char* button) { return engine::Input::GetButtonDown(button); }

} // namespace shortcut_keys
