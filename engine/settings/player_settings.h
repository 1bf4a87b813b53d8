#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

// How the mini-map turns: with the vehicle's heading up, or with north always up.
enum class MinimapMode { headingUp, northUp };

// The player's own settings of the desktop program, kept in settings.json in the data folder, e.g.
//   { "masterVolume": 1, "effectsVolume": 0.8, "vehicleVolume": 1, "rumble": true,
//     "steeringSensitivity": 1, "minimapMode": "heading", "minimapZoom": 1, "cameras": { "truck": "far" } }
// (progress, the language and the control scheme stay in the preference store).
struct PlayerSettings {
    float masterVolume = 1.0f;        // 0..1, scales everything the mixer plays
    float effectsVolume = 1.0f;       // 0..1, interface and world sounds
    float vehicleVolume = 1.0f;       // 0..1, engines and rotors
    bool rumble = true;               // gamepads rumble on hits that cost health
    float steeringSensitivity = 1.0f; // 0.25..2, scales how far a push steers
    MinimapMode minimapMode = MinimapMode::headingUp;
    float minimapZoom = 1.0f; // 0.5..2: 2 shows half the distance around the vehicle, twice as large
    // The camera view last chosen for each vehicle kind ("truck" -> "far"); see CameraSet.
    std::map<std::string, std::string, std::less<>> cameras;

    bool operator==(const PlayerSettings&) const = default;
};

inline constexpr float kMinSteeringSensitivity = 0.25f;
inline constexpr float kMaxSteeringSensitivity = 2.0f;
inline constexpr float kMinMinimapZoom = 0.5f;
inline constexpr float kMaxMinimapZoom = 2.0f;

const char* NameOf(MinimapMode mode); // "heading" or "north"
// The zoom after `zoom` as the player steps through them (the map key, the settings page): closer,
// closer still, then wide, and back to 1.
float NextMinimapZoom(float zoom);

// Reads a settings text over the defaults: every key that is missing keeps its default; a key that is
// unknown or holds a bad value keeps its default too and adds one line to `problems` naming it and
// what it must be. A text that is not a JSON object gives the defaults and one problem.
PlayerSettings ParsePlayerSettings(const std::string& text, std::vector<std::string>& problems);
PlayerSettings PlayerSettingsFrom(const nlohmann::json& object, std::vector<std::string>& problems);
std::string ToJson(const PlayerSettings& settings);

} // namespace engine
