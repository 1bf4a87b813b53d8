#include "engine/window/window_settings.h"

#include "engine/platform/file_write.h"
#include "engine/platform/json_file.h"

namespace engine {
namespace {

constexpr int kMinSide = 320, kMaxSide = 16384;

std::string readSide(const nlohmann::json& value, const char* key, int& out) {
    if (!value.is_number_integer()) return std::string("\"") + key + "\" must be a whole number of pixels";
    const long long v = value.get<long long>();
    if (v < kMinSide || v > kMaxSide)
        return std::string("\"") + key + "\" must be between " + std::to_string(kMinSide) + " and " +
               std::to_string(kMaxSide);
    out = int(v);
    return {};
}

std::string parse(const nlohmann::json& doc, WindowSettings& out) {
    WindowSettings read;
    for (const auto& [key, value] : doc.items()) {
        std::string error;
        if (key == "width")
            error = readSide(value, "width", read.width);
        else if (key == "height")
            error = readSide(value, "height", read.height);
        else if (key == "fullscreen") {
            if (!value.is_boolean())
                error = "\"fullscreen\" must be true or false";
            else
                read.fullscreen = value.get<bool>();
        } else if (key == "quality") {
            const auto quality =
                value.is_string() ? ParseGraphicsQuality(value.get<std::string>()) : std::nullopt;
            if (!quality)
                error = "\"quality\" must be \"auto\", \"high\" or \"low\"";
            else
                read.quality = *quality;
        } else if (key == "vsync") {
            if (!value.is_boolean())
                error = "\"vsync\" must be true or false";
            else
                read.vsync = value.get<bool>();
        } else if (key == "textSize") {
            if (value != 100 && value != 125 && value != 150)
                error = "\"textSize\" must be 100, 125 or 150";
            else
                read.textSize = value.get<int>();
        } else
            error = "unknown key \"" + key +
                    "\" (the keys are width, height, fullscreen, quality, vsync and textSize)";
        if (!error.empty()) return error;
    }
    out = read;
    return {};
}

nlohmann::json toJson(const WindowSettings& s) {
    return {{"width", s.width},           {"height", s.height},
            {"fullscreen", s.fullscreen}, {"quality", NameOf(s.quality)},
            {"vsync", s.vsync},           {"textSize", s.textSize}};
}

} // namespace

WindowSettings LoadWindowSettings(const std::filesystem::path& file, std::string& problem) {
    problem.clear();
    const Result<nlohmann::json> doc = ReadJsonFile(file);
    if (IsMissingFile(doc)) {
        problem = SaveWindowSettings(file, {}).error();
        return {};
    }
    if (!doc) {
        problem = "cannot read the window settings: " + doc.error() + "; using 1280 x 720 in a window";
        return {};
    }
    WindowSettings settings;
    if (const std::string error = parse(*doc, settings); !error.empty()) {
        problem = "the window settings " + file.string() + " are not used: " + error +
                  "; using 1280 x 720 in a window";
        return {};
    }
    return settings;
}

Result<> SaveWindowSettings(const std::filesystem::path& file, const WindowSettings& settings) {
    return WriteFileAtomically(file, toJson(settings).dump(1) + "\n");
}

} // namespace engine
