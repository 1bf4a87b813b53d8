#pragma once

#include "engine/core/result.h"
#include "engine/input/key.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

// A named axis: keys that push it to -1 and +1, and gamepad axes ("leftx", "-lefty" inverted,
// "triggers" for the right trigger minus the left). Keys ramp the value at `sensitivity` units a
// second and let it fall back at `gravity`; pressing the other way snaps through 0.
struct InputAxisBinding {
    std::vector<Key> negative;
    std::vector<Key> positive;
    std::vector<std::string> gamepad;
    float sensitivity = 3.0f;
    float gravity = 3.0f;
};

// A named button: keys, mouse buttons (1 left, 2 middle, 3 right) and gamepad buttons ("a", "start").
struct InputButtonBinding {
    std::vector<Key> keys;
    std::vector<int> mouse;
    std::vector<std::string> gamepad;
};

// What the player's controls mean. The defaults drive with the arrows or WASD, brake by hand with
// Space, look around with the right mouse button held ("Fire2").
struct InputBindings {
    std::map<std::string, InputAxisBinding, std::less<>> axes;
    std::map<std::string, InputButtonBinding, std::less<>> buttons;

    static InputBindings Defaults();
    std::string ToJson() const;
    // Reads a settings text over `base` (entries not named keep theirs). A bad text fails with
    // "FILE: ENTRY: what is wrong".
    static Result<InputBindings> Parse(const std::string& text, const std::string& file,
                                       InputBindings base = Defaults());
};

// Reads the player's bindings file over the defaults. A missing file is created with the defaults; a
// bad one fails and is left untouched on disk.
Result<InputBindings> LoadBindingsFile(const std::filesystem::path& file);

} // namespace engine
