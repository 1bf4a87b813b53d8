/*
 * Takes in named events and passes each one to a store or an in-memory list, then to an optional
 * backend. TakeRecent drains whichever of the two is in use, and the `events` console command
 * prints what it returns. All of it works on one process-wide state that has no lock of its own.
 */
#include "engine/analytics/analytics.h"

#include "engine/analytics/event_store.h"
#include "engine/console/console.h"
#include "engine/core/log.h"

#include <cstdint>
#include <utility>

namespace engine {
namespace {

struct AnalyticsState {
    std::vector<std::string> recent;
    std::unique_ptr<AnalyticsEventStore> store;
    // The id of the last stored event already handed out; unused while events are kept in memory.
    std::int64_t lastRead = 0;
    std::function<void(const std::string&)> backend;
};

// Built on the first call, so code that runs during static initialisation can log events whatever
// the order of the source files.
AnalyticsState& state() {
    static AnalyticsState s;
    return s;
}

const bool consoleCommand = [] {
    Console::AddCommand("events", [](Console& c, const std::vector<std::string>& args) {
        if (!args.empty()) return c.Error("usage: events");
        for (const std::string& name : Analytics::TakeRecent())
            c.out() << "event " << name << "\n";
        return Console::Outcome::ok;
    });
    return true;
}();

} // namespace

void Analytics::LogEvent(const std::string& name) {
    AnalyticsState& s = state();
    // A failed append is only logged, and the backend below still gets the event.
    if (!s.store)
        s.recent.push_back(name);
    else if (const Result<> kept = s.store->Append(name); !kept)
        Log::Debug("analytics: could not keep the event " + name + ": " + kept.error());
    if (!s.backend) return;
    try {
        s.backend(name);
    } catch (...) {
        Log::Debug("analytics: the event service failed for " + name);
    }
}

std::vector<std::string> Analytics::TakeRecent() {
    AnalyticsState& s = state();
    if (!s.store) return std::exchange(s.recent, {});
    // ReadAfter moves lastRead forward itself, and only on success, so events missed by a failed
    // read come with the next call.
    Result<std::vector<std::string>> names = s.store->ReadAfter(s.lastRead);
    if (!names) {
        Log::Debug("analytics: could not read the events: " + names.error());
        return {};
    }
    return std::move(*names);
}

void Analytics::UseStore(std::unique_ptr<AnalyticsEventStore> store) {
    AnalyticsState& s = state();
    s.store = std::move(store);
    s.recent.clear();
    // Starting at the newest id is what makes older events count as read; with ids up to 40 in the
    // store, the first one returned is 41.
    s.lastRead = s.store ? s.store->lastId() : 0;
}

void Analytics::SetBackend(std::function<void(const std::string&)> backend) {
    state().backend = std::move(backend);
}

} // namespace engine
