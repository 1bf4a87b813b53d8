#pragma once

// What the input library knows between events and frames. Only the input library includes this.

#include "engine/input/input.h"

#include <SDL.h>
#include <array>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

struct InputState {
    static constexpr std::size_t kKeys = std::size_t(Key::Count);
    static InputState& Get();

    glm::ivec2 screen{1280, 720};
    // Keys and mouse buttons: held now, and pressed or released since the last frame began.
    std::array<bool, kKeys> keys{}, pendingPressed{}, pendingReleased{}, pressed{}, released{};
    std::array<bool, 3> mouse{}, pendingMousePressed{}, pendingMouseReleased{}, mousePressed{},
        mouseReleased{};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 mouseMotion{0.0f}, frameMouseDelta{0.0f};
    glm::vec2 wheel{0.0f}, frameWheel{0.0f};
    bool cursorLocked = false;
    bool cursorVisible = true;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    Input::RumbleRequest lastRumble;
    bool touchInUse = true;
    // Pad buttons ("a", "start") pressed or released since the last frame began, and in this frame.
    std::set<std::string, std::less<>> pendingPadPressed, pendingPadReleased, padPressed, padReleased;
    std::set<std::string, std::less<>> padButtonsHeld; // "PAD BUTTON": instance id and button name
    // Keys and pad buttons that went down, in order: since the last frame began, and in this frame.
    std::vector<InputPress> pendingPresses, presses;
    // Touch: fingers down now, and those lifted since the last frame.
    std::vector<Finger> fingers;
    std::vector<Finger> liftedFingers;
    std::vector<Finger> frameFingers; // what Input::fingers() shows this frame (mouse included)
    glm::vec3 acceleration{0.0f, -1.0f, 0.0f};
    bool accelerometerSeen = false;
    // Named axes and buttons as of this frame.
    InputBindings bindings = InputBindings::Defaults();
    std::filesystem::path bindingsFile;
    std::map<std::string, float, std::less<>> smoothed, raw, value;
    std::map<std::string, bool, std::less<>> buttonsHeld;
    std::set<std::string> buttonsPressed, buttonsReleased;
    std::map<std::string, float, std::less<>> virtualAxes;
    std::map<std::string, bool, std::less<>> virtualButtons;
    // Overrides for tests and tools
    std::map<std::string, float, std::less<>> axisOverrides;
    std::map<Key, bool> keyOverrides;
    std::map<std::string, bool, std::less<>> buttonOverrides;
    std::optional<glm::vec3> accelerationOverride;
    // Settings
    MobileInputMode mode = MobileInputMode::touchButtons;
    PreferenceStore* prefs = nullptr;
};

} // namespace engine
