#include "engine/remote_config/file_backend.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 64 * 1024; // far beyond a few switches

bool readText(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": not a readable file";
        return false;
    }
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes) {
        error = file.string() + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    text = content.str();
    return true;
}

} // namespace

bool ReadRemoteValuesFile(const std::filesystem::path& file, RemoteValues& values, std::string& error) {
    std::string text;
    if (!readText(file, text, error)) return false;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = file.string() + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    if (!root.is_object()) {
        error = file.string() + ": must hold one JSON object of keys and values";
        return false;
    }
    RemoteValues read;
    for (const auto& [key, value] : root.items()) {
        if (value.is_string())
            read[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            read[key] = value.dump();
        else {
            error = file.string() + ": " + key + " must be a string, a number or true/false";
            return false;
        }
    }
    values = std::move(read);
    return true;
}

void FileBackend::Fetch(std::function<void(FetchResult)> done) {
    FetchResult result;
    if (ReadRemoteValuesFile(file_, result.values, result.problem))
        result.status = LastFetchStatus::Success;
    else
        result.values.clear();
    done(std::move(result));
}

} // namespace engine
