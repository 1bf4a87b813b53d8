#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnalyticsEventStore;

// The analytics event service: named events without parameters. On the device they are appended to
// an event store (an SQLite table in the data folder) once one is attached; until then they are kept
// in memory. The developer console's `events` reads them back.
class Analytics {
  public:
    static void LogEvent(const std::string& name);
    // Events logged since the previous call (from the store when one is attached).
    static std::vector<std::string> TakeRecent();
    // Keeps every later event in `store`; null goes back to memory. Events already in the store
    // count as read.
    static void UseStore(std::unique_ptr<AnalyticsEventStore> store);
    // Receives every event as it is logged (the service's sender). Failures in it are swallowed.
    static void SetBackend(std::function<void(const std::string&)> backend);
};

} // namespace engine
