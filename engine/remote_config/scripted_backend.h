#pragma once

#include "engine/remote_config/remote_config_backend.h"

#include <cstddef>
#include <deque>
#include <mutex>

namespace engine {

// A backend that tests drive: fetches wait until the test answers them, oldest first, from any
// thread.
class ScriptedBackend : public RemoteConfigBackend {
  public:
    explicit ScriptedBackend(DependencyStatus status = DependencyStatus::Available) : status_(status) {}

    DependencyStatus CheckDependencies() override { return status_; }
    void Fetch(std::function<void(FetchResult)> done) override;

    std::size_t waitingFetches() const;
    // Each answers the oldest waiting fetch; false when none waits.
    bool Succeed(RemoteValues values);
    bool Throttle(std::chrono::system_clock::time_point until);
    bool Fail(std::string problem = {});
    bool Answer(FetchResult result);

  private:
    DependencyStatus status_;
    mutable std::mutex mutex_;
    std::deque<std::function<void(FetchResult)>> waiting_;
};

} // namespace engine
