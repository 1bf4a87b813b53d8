#pragma once

#include "engine/core/result.h"
#include "engine/remote_config/remote_config_backend.h"

#include <filesystem>
#include <string_view>

namespace engine {

// Remote values kept in a local JSON file, the desktop's stand-in for a server: one object whose
// members are the keys, each a string, a number or true/false (the value is its text: 1 gives "1",
// true gives "true"). The file is read afresh at every fetch; a missing or bad file fails the fetch
// with the file and what is wrong.
class FileBackend : public RemoteConfigBackend {
  public:
    explicit FileBackend(std::filesystem::path file) : file_(std::move(file)) {}
    DependencyStatus CheckDependencies() override { return DependencyStatus::Available; }
    void Fetch(std::function<void(FetchResult)> done) override;

  private:
    std::filesystem::path file_;
};

// Reads such a file; a failure reads "FILE: what is wrong".
Result<RemoteValues> ReadRemoteValuesFile(const std::filesystem::path& file);
// The same for a text that came from `name` (a server's answer).
Result<RemoteValues> ParseRemoteValues(std::string_view text, const std::string& name);

} // namespace engine
