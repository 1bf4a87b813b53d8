#include "engine/remote_config/file_backend.h"

#include "engine/platform/json_file.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024; // far beyond a few switches

} // namespace

namespace {

bool valuesOf(const nlohmann::json& root, const std::string& name, RemoteValues& values, std::string& error) {
    RemoteValues found;
    for (const auto& [key, value] : root.items()) {
        if (value.is_string())
            found[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            found[key] = value.dump();
        else {
            error = name + ": " + key + " must be a string, a number or true/false";
            return false;
        }
    }
    values = std::move(found);
    return true;
}

} // namespace

bool ReadRemoteValuesFile(const std::filesystem::path& file, RemoteValues& values, std::string& error) {
    JsonFile read = ReadJsonFile(file, JsonRoot::object, kMaxFileBytes);
    if (!read.ok()) {
        error = read.error;
        return false;
    }
    return valuesOf(read.value, file.string(), values, error);
}

bool ParseRemoteValues(std::string_view text, const std::string& name, RemoteValues& values,
                       std::string& error) {
    JsonFile read = ParseJson(text, name);
    if (!read.ok()) {
        error = read.error;
        return false;
    }
    return valuesOf(read.value, name, values, error);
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
