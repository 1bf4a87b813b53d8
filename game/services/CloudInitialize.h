#pragma once

#include <optional>
#include <string>

// The two remote switches, published class-wide once the remote configuration has been fetched.
// Both are off unless they hold exactly "1"; null until the first successful fetch of the process.
class CloudInitialize {
  public:
    static inline std::optional<std::string> ModeUnlock;     // remote key "LockAllMissions"
    static inline std::optional<std::string> CompleteScreen; // remote key "NextScreen"

    static bool IsOn(const std::optional<std::string>& remoteSwitch) { return remoteSwitch && *remoteSwitch == "1"; }
};
