/*
 * Turns a JSON object into a flat map of text values, from a local file or from text already
 * received. Both readers parse first and then share valuesOf; a parse failure is passed on to the
 * caller. FileBackend::Fetch does all of this on the caller's thread, so done has run when it
 * returns.
 */
#include "engine/remote_config/file_backend.h"

#include "engine/platform/json_file.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024; // far beyond a few switches

} // namespace

namespace {

Result<RemoteValues> valuesOf(const nlohmann::json& root, const std::string& name) {
    RemoteValues found;
    for (const auto& [key, value] : root.items()) {
        // Strings are handled apart because dump() would keep their quotes; one null, array or
        // nested object fails the whole set.
        if (value.is_string())
            found[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            found[key] = value.dump();
        else
            return Fail(name + ": " + key + " must be a string, a number or true/false");
    }
    return found;
}

} // namespace

Result<RemoteValues> ReadRemoteValuesFile(const std::filesystem::path& file) {
    const Result<nlohmann::json> read = ReadJsonFile(file, JsonRoot::object, kMaxFileBytes);
    if (!read) return read.failure();
    return valuesOf(*read, file.string());
}

Result<RemoteValues> ParseRemoteValues(std::string_view text, const std::string& name) {
    const Result<nlohmann::json> read = ParseJson(text, name);
    if (!read) return read.failure();
    return valuesOf(*read, name);
}

void FileBackend::Fetch(std::function<void(FetchResult)> done) {
    FetchResult result;
    if (Result<RemoteValues> read = ReadRemoteValuesFile(file_)) {
        result.values = std::move(*read);
        result.status = LastFetchStatus::Success;
    } else {
        result.problem = read.error();
    }
    done(std::move(result));
}

} // namespace engine
