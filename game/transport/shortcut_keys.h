#pragma once

// The named buttons of the player's bindings, read apart from the UI code (the input and UI headers
// cannot meet in one file while both name a type ButtonBinding).
namespace shortcut_keys {

bool PressedThisFrame(const char* button);

} // namespace shortcut_keys
