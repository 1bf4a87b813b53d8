#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The analytics event service: named events without parameters. Every event is recorded for the
// developer console (`events`); a backend that sends them somewhere can be attached.
class Analytics {
  public:
    static void LogEvent(const std::string& name);
    // Events logged since the previous call.
    static std::vector<std::string> TakeRecent();
    // Receives every event as it is logged (the service's sender). Failures in it are swallowed.
    static void SetBackend(std::function<void(const std::string&)> backend);
};

} // namespace engine
