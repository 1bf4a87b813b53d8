#include "engine/analytics/analytics.h"

#include <utility>

#include "engine/console/console.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct AnalyticsState {
    std::vector<std::string> recent;
    std::function<void(const std::string&)> backend;
};

AnalyticsState& state() {
    static AnalyticsState s;
    return s;
}

const bool consoleCommand = [] {
    Console::AddCommand("events", [](Console& c, const std::vector<std::string>& args) {
        if (!args.empty()) return c.Error("usage: events");
        for (const std::string& name : Analytics::TakeRecent()) c.out() << "event " << name << "\n";
        return Console::Outcome::ok;
    });
    return true;
}();

} // namespace

void Analytics::LogEvent(const std::string& name) {
    AnalyticsState& s = state();
    s.recent.push_back(name);
    if (!s.backend) return;
    try {
        s.backend(name);
    } catch (...) {
        Log::Debug("analytics: the event service failed for " + name);
    }
}

std::vector<std::string> Analytics::TakeRecent() { return std::exchange(state().recent, {}); }

void Analytics::SetBackend(std::function<void(const std::string&)> backend) { state().backend = std::move(backend); }

} // namespace engine
