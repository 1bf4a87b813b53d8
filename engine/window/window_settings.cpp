/*
 * Turns window.json into WindowSettings and back. Loading starts from the defaults and lets
 * readSetting overwrite one field for each key, so keys left out keep their default. The first bad
 * entry ends the reading, and LoadWindowSettings then returns plain defaults with a warning, not
 * the part already read. Saving goes through toJson and replaces the file as a whole.
 */
#include "engine/window/window_settings.h"

#include "engine/platform/file_write.h"
#include "engine/platform/json_file.h"

namespace engine {
namespace {

// Both ends are allowed: 320 and 16384 pass, 319 and 16385 are refused.
constexpr int kMinSide = 320, kMaxSide = 16384;

// A number written with a fraction, even 1280.0, is not an integer to the JSON library and is
// refused. The value is compared as long long, before the cast, so a number too large for int
// cannot wrap into the range.
Result<> readSide(const nlohmann::json& value, const char* key, int& out) {
    if (!value.is_number_integer())
        return Fail(std::string("\"") + key + "\" must be a whole number of pixels");
    const long long v = value.get<long long>();
    if (v < kMinSide || v > kMaxSide)
        return Fail(std::string("\"") + key + "\" must be between " + std::to_string(kMinSide) + " and " +
                    std::to_string(kMaxSide));
    out = int(v);
    return Ok();
}

Result<> readFlag(const nlohmann::json& value, const char* key, bool& out) {
    if (!value.is_boolean()) return Fail(std::string("\"") + key + "\" must be true or false");
    out = value.get<bool>();
    return Ok();
}

// A new setting needs a branch here, an entry in toJson and its name in the last message.
Result<> readSetting(const std::string& key, const nlohmann::json& value, WindowSettings& read) {
    if (key == "width") return readSide(value, "width", read.width);
    if (key == "height") return readSide(value, "height", read.height);
    if (key == "fullscreen") return readFlag(value, "fullscreen", read.fullscreen);
    if (key == "vsync") return readFlag(value, "vsync", read.vsync);
    if (key == "quality") {
        const auto quality =
            value.is_string() ? ParseGraphicsQuality(value.get<std::string>()) : std::nullopt;
        if (!quality) return Fail("\"quality\" must be \"auto\", \"high\" or \"low\"");
        read.quality = *quality;
        return Ok();
    }
    if (key == "textSize") {
        // The comparison is by JSON value: 125 and 125.0 both pass, the string "125" does not.
        if (value != 100 && value != 125 && value != 150) return Fail("\"textSize\" must be 100, 125 or 150");
        read.textSize = value.get<int>();
        return Ok();
    }
    return Fail("unknown key \"" + key +
                "\" (the keys are width, height, fullscreen, quality, vsync and textSize)");
}

// An array fails as well, since items() gives its indices as keys and "0" is not a known one.
Result<WindowSettings> parse(const nlohmann::json& doc) {
    WindowSettings read;
    for (const auto& [key, value] : doc.items())
        if (Result<> setting = readSetting(key, value, read); !setting) return setting.failure();
    return read;
}

// The keys must be those readSetting knows, or a file saved here would be refused at the next
// start.
nlohmann::json toJson(const WindowSettings& s) {
    return {{"width", s.width},           {"height", s.height},
            {"fullscreen", s.fullscreen}, {"quality", NameOf(s.quality)},
            {"vsync", s.vsync},           {"textSize", s.textSize}};
}

} // namespace

Warned<WindowSettings> LoadWindowSettings(const std::filesystem::path& file) {
    const Result<nlohmann::json> doc = ReadJsonFile(file);
    if (IsMissingFile(doc)) {
        // A first start reads this before the rest of its folders are made.
        std::error_code ignored; // the write below says what is wrong with the folder
        std::filesystem::create_directories(file.parent_path(), ignored);
        return {{}, SaveWindowSettings(file, {}).error()};
    }
    if (!doc)
        return {{}, "cannot read the window settings: " + doc.error() + "; using 1280 x 720 in a window"};
    const Result<WindowSettings> settings = parse(*doc);
    if (!settings)
        return {{},
                "the window settings " + file.string() + " are not used: " + settings.error() +
                    "; using 1280 x 720 in a window"};
    return {*settings, {}};
}

Result<> SaveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings) {
    // dump(1) puts each key on its own line, indented by one space, which keeps the file easy to
    // edit by hand.
    return WriteFileAtomically(file, toJson(settings).dump(1) + "\n");
}

} // namespace engine
