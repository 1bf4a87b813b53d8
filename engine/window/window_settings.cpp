#include "engine/window/window_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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

std::string parse(const std::string& text, WindowSettings& out) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "it is not valid JSON";
    if (!doc.is_object()) return "it must hold one JSON object";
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
        } else
            error = "unknown key \"" + key + "\" (the keys are width, height, fullscreen and quality)";
        if (!error.empty()) return error;
    }
    out = read;
    return {};
}

void writeDefaults(const std::filesystem::path& file) {
    const WindowSettings d;
    std::ofstream out(file);
    out << "{ \"width\": " << d.width << ", \"height\": " << d.height
        << ", \"fullscreen\": false, \"quality\": \"" << NameOf(d.quality) << "\" }\n";
}

} // namespace

WindowSettings LoadWindowSettings(const std::filesystem::path& file, std::string& problem) {
    problem.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) {
        writeDefaults(file);
        return {};
    }
    std::ifstream in(file);
    std::stringstream text;
    const bool readable = std::filesystem::is_regular_file(file, ec) && in;
    if (readable) text << in.rdbuf();
    if (!readable || in.bad()) {
        problem = "cannot read the window settings " + file.string() + "; using 1280 x 720 in a window";
        return {};
    }
    WindowSettings settings;
    if (const std::string error = parse(text.str(), settings); !error.empty()) {
        problem = "the window settings " + file.string() + " are not used: " + error +
                  "; using 1280 x 720 in a window";
        return {};
    }
    return settings;
}

} // namespace engine
