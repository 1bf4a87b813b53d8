#include "game/services/CloudInitialize.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

#include <chrono>
#include <ctime>

namespace {

const auto registered = engine::Reflect<CloudInitialize>("CloudInitialize")
                            .ClassWide()
                            .Field("dependencyStatus", &CloudInitialize::dependencyStatus)
                            .Static("ModeUnlock", &CloudInitialize::ModeUnlock)
                            .Static("CompleteScreen", &CloudInitialize::CompleteScreen)
                            .Op("InitializeCloud", &CloudInitialize::InitializeCloud)
                            .Op("FetchCloud", &CloudInitialize::FetchCloud)
                            .Op("FetchComplete", &CloudInitialize::FetchComplete)
                            .Op("ShowData", &CloudInitialize::ShowData);

std::string utcText(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

} // namespace

void CloudInitialize::OnStart() {
    engine::Ref<CloudInitialize> self = this;
    engine::RemoteConfigOf(world()).CheckAndFixDependencies([self](engine::DependencyStatus status) {
        if (self) self->dependenciesChecked(status);
    });
}

void CloudInitialize::dependenciesChecked(engine::DependencyStatus status) {
    dependencyStatus = status;
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all remote configuration dependencies: " +
                           engine::TextCodec<engine::DependencyStatus>::Format(status));
        return;
    }
    InitializeCloud();
}

void CloudInitialize::InitializeCloud() {
    FetchDataAsync();
    engine::RemoteConfigOf(world()).SetDefaults({}); // no in-game defaults: absent keys read as ""
}

void CloudInitialize::FetchCloud() { FetchDataAsync(); }

engine::RemoteConfigTask CloudInitialize::FetchDataAsync() {
    engine::Ref<CloudInitialize> self = this;
    return engine::RemoteConfigOf(world()).Fetch(std::chrono::seconds(0), [self] {
        if (self) self->FetchComplete();
    });
}

void CloudInitialize::FetchComplete() {
    engine::RemoteConfigService& config = engine::RemoteConfigOf(world());
    const engine::ConfigInfo& info = config.info();
    switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success: {
        // The switches are read once the new values are active, so they show this fetch's values.
        engine::Ref<CloudInitialize> self = this;
        config.Activate([self](bool) {
            if (self) self->ShowData();
        });
        break;
    }
    case engine::LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
            engine::Log::Debug("Fetch throttled until " + utcText(info.throttledEndTime));
        else
            engine::Log::Debug("Fetch failed for unknown reason");
        break;
    case engine::LastFetchStatus::Pending:
        engine::Log::Debug("Latest Fetch call still pending.");
        break;
    }
}

void CloudInitialize::ShowData() {
    const engine::RemoteConfigService& config = engine::RemoteConfigOf(world());
    ModeUnlock = config.GetString("LockAllMissions");
    CompleteScreen = config.GetString("NextScreen");
}
