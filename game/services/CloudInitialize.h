#pragma once

#include "engine/core/component.h"
#include "engine/remote_config/remote_config.h"

#include <optional>
#include <string>

// Starts the remote configuration once per run and publishes the game's two remote switches
// class-wide. Both are off unless they hold exactly "1"; null until the first successful fetch of the
// process. Every step completes on the main thread (the service delivers its completions there), so
// the switches are never written while a reader looks at them.
class CloudInitialize : public engine::Component {
  public:
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    static inline std::optional<std::string> ModeUnlock;     // remote key "LockAllMissions"
    static inline std::optional<std::string> CompleteScreen; // remote key "NextScreen"

    static bool IsOn(const std::optional<std::string>& remoteSwitch) {
        return remoteSwitch && *remoteSwitch == "1";
    }

    void OnStart() override;
    void InitializeCloud();
    void FetchCloud();
    engine::RemoteConfigTask FetchDataAsync();
    void FetchComplete();
    void ShowData();

  private:
    void dependenciesChecked(engine::DependencyStatus status);
};
