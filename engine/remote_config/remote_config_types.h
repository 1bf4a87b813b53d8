#pragma once

#include "engine/core/text_codec.h"

#include <chrono>
#include <map>
#include <string>

namespace engine {

// Whether the remote configuration service can run on this device, as its start-up check reports.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing, // this build has no remote configuration service
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

template <>
struct EnumNames<DependencyStatus> {
    static constexpr EnumName kValues[] = {
        {"Available", 0},           {"UnavailableDisabled", 1},   {"UnavailableInvalid", 2},
        {"UnavailableMissing", 3},  {"UnavailablePermission", 4}, {"UnavailableUpdaterequired", 5},
        {"UnavailableUpdating", 6}, {"UnavailableOther", 7}};
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

using RemoteValues = std::map<std::string, std::string, std::less<>>;

// What one fetch from a backend brought back.
struct FetchResult {
    LastFetchStatus status = LastFetchStatus::Failure;
    FetchFailureReason failureReason = FetchFailureReason::Error;
    std::chrono::system_clock::time_point throttledEndTime{}; // with a throttled failure
    RemoteValues values;                                      // with success
    std::string problem;                                      // with failure: what went wrong
};

// The state of the last fetch, as the service's callers read it.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid; // no fetch yet
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{}; // of the last successful fetch
    std::string problem;
};

} // namespace engine
