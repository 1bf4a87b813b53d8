#pragma once

#include "engine/core/system.h"
#include "engine/remote_config/completion_queue.h"
#include "engine/remote_config/remote_config_backend.h"
#include "engine/remote_config/remote_config_types.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class World;

// One asynchronous request to the service: completed once its continuation has run.
class RemoteConfigTask {
  public:
    bool isCompleted() const { return *completed_; }

  private:
    friend class RemoteConfigService;
    std::shared_ptr<bool> completed_ = std::make_shared<bool>(false);
};

// The remote configuration service: checks its backend, fetches values, activates them. Every
// request completes on the main thread, in DeliverCompletions, whatever thread the backend answered
// on: the game reads and writes its state from one thread only. Until a backend is set, it has none
// (the dependency check reports UnavailableMissing).
class RemoteConfigService {
  public:
    RemoteConfigService();
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    void SetBackend(std::unique_ptr<RemoteConfigBackend> backend);

    RemoteConfigTask CheckAndFixDependencies(std::function<void(DependencyStatus)> then);
    // Fetches unless the last successful fetch is younger than `cacheExpiration` (zero: always fetch).
    // A fetch requested while another is under way starts nothing; it completes at once with the
    // status still pending.
    RemoteConfigTask Fetch(std::chrono::seconds cacheExpiration, std::function<void()> then);
    // Makes the fetched values the active ones; `then` learns whether anything new was activated.
    RemoteConfigTask Activate(std::function<void(bool activated)> then);
    RemoteConfigTask SetDefaults(RemoteValues defaults, std::function<void()> then = {});

    // The active value of `key`, else its default, else "".
    std::string GetString(std::string_view key) const;
    const ConfigInfo& info() const { return info_; }

    // Runs the completions that are due. Main thread only.
    void DeliverCompletions();

  private:
    RemoteConfigTask complete(std::function<void()> continuation);
    void finishFetch(FetchResult result);

    std::shared_ptr<CompletionQueue> queue_ = std::make_shared<CompletionQueue>();
    std::unique_ptr<RemoteConfigBackend> backend_;
    ConfigInfo info_;
    bool fetching_ = false;
    bool fetchedUnactivated_ = false;
    RemoteValues fetched_, active_, defaults_;
};

// The service of a world, delivering its completions once a frame (after the components' updates).
class RemoteConfig : public System {
  public:
    void Update() override { service_.DeliverCompletions(); }
    RemoteConfigService& service() { return service_; }

  private:
    RemoteConfigService service_;
};

RemoteConfigService& RemoteConfigOf(World& world);

} // namespace engine
