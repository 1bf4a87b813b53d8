/*
 * Turns settings JSON into a PlayerSettings and back. Parsing starts from the defaults and hands
 * each key to a Reader, which either overwrites the matching field or leaves it and adds a line to
 * the problem list, so one bad value does not cost the others. ToJson writes the same keys that
 * PlayerSettingsFrom accepts, so a new setting has to be added to both.
 */
#include "engine/settings/player_settings.h"

#include "engine/platform/json_file.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

using nlohmann::json;

// Reads one key into its field, or says what the value must be.
class Reader {
  public:
    explicit Reader(std::vector<std::string>& problems) : problems_(problems) {}

    void Fraction(const json& v, const std::string& key, float& out, float min, float max) {
        // The range is checked as a double, before narrowing to float, and both ends are allowed:
        // for a volume 1 passes and 1.01 does not. A number written as a string is refused.
        if (v.is_number() && v.get<double>() >= min && v.get<double>() <= max)
            out = v.get<float>();
        else
            bad(key, "a number from " + Number(min) + " to " + Number(max));
    }
    void Flag(const json& v, const std::string& key, bool& out) {
        if (v.is_boolean())
            out = v.get<bool>();
        else
            bad(key, "true or false");
    }
    void Minimap(const json& v, const std::string& key, MinimapMode& out) {
        // Comparing a json value of another type with a string gives false, so numbers or null
        // fall through to the problem line without a type check.
        if (v == NameOf(MinimapMode::headingUp))
            out = MinimapMode::headingUp;
        else if (v == NameOf(MinimapMode::northUp))
            out = MinimapMode::northUp;
        else
            bad(key, "\"heading\" or \"north\"");
    }
    void Cameras(const json& v, std::map<std::string, std::string, std::less<>>& out) {
        if (!v.is_object()) return bad("cameras", "an object of vehicle kinds and view names");
        // Entries are judged one by one: a bad view for "truck" is reported as cameras.truck while
        // the good ones are still taken. The kind itself is not checked.
        for (const auto& [kind, view] : v.items()) {
            if (view.is_string() && !view.get<std::string>().empty())
                out[kind] = view.get<std::string>();
            else
                bad("cameras." + kind, "the name of a view");
        }
    }
    void Unknown(const std::string& key) {
        // The list in this message is written by hand and has to follow the keys handled in
        // PlayerSettingsFrom.
        problems_.push_back(
            "\"" + key +
            "\" is not a setting (the settings are masterVolume, effectsVolume, vehicleVolume, "
            "rumble, steeringSensitivity, minimapMode, minimapZoom and cameras)");
    }

    static std::string Number(float v) {
        // std::to_string writes six decimals, so 0.250000 is cut to 0.25, and 2.000000 to "2." and
        // then 2. The decimal point stops the cut, which keeps the zero of a 10.
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

  private:
    void bad(const std::string& key, const std::string& what) {
        problems_.push_back("\"" + key + "\" must be " + what + "; the default is used");
    }
    std::vector<std::string>& problems_;
};

} // namespace

// These names are what the settings file holds and what Reader compares against; after renaming
// one, files saved with the old name would fall back to the default.
const char* NameOf(MinimapMode mode) { return mode == MinimapMode::northUp ? "north" : "heading"; }

float NextMinimapZoom(float zoom) {
    constexpr float kZooms[] = {1.0f, 1.5f, kMaxMinimapZoom, kMinMinimapZoom};
    // The match is exact, so a zoom that is not one of the steps, such as 1.2 from an edited file,
    // goes to 1, just as the last step, 0.5, does.
    const auto* now = std::find(std::begin(kZooms), std::end(kZooms), zoom);
    return now == std::end(kZooms) || now + 1 == std::end(kZooms) ? kZooms[0] : *(now + 1);
}

PlayerSettings ParsePlayerSettings(const std::string& text, std::vector<std::string>& problems) {
    const Result<nlohmann::json> doc = ParseJson(text, "the settings");
    if (!doc) {
        problems.push_back(doc.error() + "; every setting has its default");
        return {};
    }
    return PlayerSettingsFrom(*doc, problems);
}

PlayerSettings PlayerSettingsFrom(const nlohmann::json& doc, std::vector<std::string>& problems) {
    PlayerSettings s;
    // An array or a bare number is valid JSON too, so it gets past the parser and has to be turned
    // away here.
    if (!doc.is_object()) {
        problems.push_back("it does not hold one JSON object; every setting has its default");
        return s;
    }
    Reader r(problems);
    for (const auto& [key, v] : doc.items()) {
        if (key == "masterVolume")
            r.Fraction(v, key, s.masterVolume, 0, 1);
        else if (key == "effectsVolume")
            r.Fraction(v, key, s.effectsVolume, 0, 1);
        else if (key == "vehicleVolume")
            r.Fraction(v, key, s.vehicleVolume, 0, 1);
        else if (key == "rumble")
            r.Flag(v, key, s.rumble);
        else if (key == "steeringSensitivity")
            r.Fraction(v, key, s.steeringSensitivity, kMinSteeringSensitivity, kMaxSteeringSensitivity);
        else if (key == "minimapMode")
            r.Minimap(v, key, s.minimapMode);
        else if (key == "minimapZoom")
            r.Fraction(v, key, s.minimapZoom, kMinMinimapZoom, kMaxMinimapZoom);
        else if (key == "cameras")
            r.Cameras(v, s.cameras);
        else
            r.Unknown(key);
    }
    return s;
}

std::string ToJson(const PlayerSettings& s) {
    json doc = {{"masterVolume", s.masterVolume},
                {"effectsVolume", s.effectsVolume},
                {"vehicleVolume", s.vehicleVolume},
                {"rumble", s.rumble},
                {"steeringSensitivity", s.steeringSensitivity},
                {"minimapMode", NameOf(s.minimapMode)},
                {"minimapZoom", s.minimapZoom},
                {"cameras", json::object()}};
    // The document starts with an empty object for the cameras, so the key is written even when no
    // view has been chosen.
    for (const auto& [kind, view] : s.cameras)
        doc["cameras"][kind] = view;
    return doc.dump(2) + "\n";
}

} // namespace engine
