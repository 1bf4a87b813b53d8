#pragma once

#include "engine/remote_config/remote_config_types.h"

#include <functional>

namespace engine {

// Where remote configuration values come from: nowhere, a local file, a script in tests, a server.
class RemoteConfigBackend {
  public:
    virtual ~RemoteConfigBackend() = default;
    // Whether the backend can work on this device.
    virtual DependencyStatus CheckDependencies() = 0;
    // Starts one fetch. `done` is called exactly once, from any thread, possibly before Fetch returns.
    // A backend that runs threads joins them in its destructor.
    virtual void Fetch(std::function<void(FetchResult)> done) = 0;
};

// The backend of a build without a remote configuration service: its dependency check fails.
class UnavailableBackend : public RemoteConfigBackend {
  public:
    DependencyStatus CheckDependencies() override { return DependencyStatus::UnavailableMissing; }
    void Fetch(std::function<void(FetchResult)> done) override {
        FetchResult result;
        result.problem = "no remote configuration service in this build";
        done(std::move(result));
    }
};

} // namespace engine
