/*
 * Tracks the load state of one primary-network ad under the shared core's mutex. Public queries
 * lock through access, whose result keeps both the core and the lock for as long as it lives; once
 * the core is gone, an ad reports itself destroyed. startLoad queues a load, which the core
 * finishes when it falls due.
 */
#include "engine/ads/ad_object.h"

#include <algorithm>

namespace engine {

AdObject::AdObject(const std::shared_ptr<AdNetworkCore>& core, std::string adUnitId,
                   std::string_view typeName)
    : core_(core), adUnitId_(std::move(adUnitId)), typeName_(typeName), serial_(core->nextSerial++) {}

AdObject::Access AdObject::access(bool countsAsCall) const {
    Access a{core_.lock(), {}};
    if (a.core) {
        a.lock = std::unique_lock(a.core->mutex);
        if (countsAsCall) ++a.core->primaryCalls;
    }
    return a;
}

bool AdObject::isLoaded() const {
    Access a = access();
    return a && !destroyed_ && state_ == LoadState::loaded;
}

bool AdObject::isLoading() const {
    Access a = access();
    return a && !destroyed_ && state_ == LoadState::loading;
}

bool AdObject::isDestroyed() const {
    Access a = access();
    return !a || destroyed_;
}

void AdObject::Destroy() {
    Access a = access();
    if (!a) return;
    destroyed_ = true;
    // Removing the pending load also releases its hold on this object, and no result follows.
    std::erase_if(a.core->primary.loads, [this](const auto& l) { return l.target.lock().get() == this; });
}

std::string AdObject::ToString() const {
    // Locks directly rather than through access, so printing an ad does not raise primaryCalls.
    auto core = core_.lock();
    std::unique_lock<std::mutex> lock;
    if (core) lock = std::unique_lock(core->mutex);
    const char* state = "idle";
    if (destroyed_)
        state = "destroyed";
    else if (state_ == LoadState::loading)
        state = "loading";
    else if (state_ == LoadState::loaded)
        state = "loaded";
    else if (state_ == LoadState::failed)
        state = "failed";
    const std::string more = details();
    return typeName_ + "#" + std::to_string(serial_) + "(" + adUnitId_ + (more.empty() ? "" : ", " + more) +
           ", " + state + ")";
}

void AdObject::startLoad(AdNetworkCore& core, bool holdWhileLoading) {
    if (destroyed_) return;
    state_ = LoadState::loading;
    auto& loads = core.primary.loads;
    // A new load replaces a pending one, so the object has a single entry and its waiting time
    // starts afresh.
    std::erase_if(
        loads, [this](const PrimaryNetworkState::PendingLoad& l) { return l.target.lock().get() == this; });
    PrimaryNetworkState::PendingLoad load;
    load.target = weak_from_this();
    if (holdWhileLoading) load.hold = shared_from_this();
    load.due = core.now + core.settings.primary.loadSeconds;
    loads.push_back(std::move(load));
}

bool IsPrimaryAdUnitId(std::string_view id) {
    const auto slash = id.find('/');
    // Both sides must be non-empty, since all_of accepts an empty range: 12/345 passes, while
    // /345, 12/ and 12/3/4 do not.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == id.size()) return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return std::all_of(id.begin(), id.begin() + long(slash), digit) &&
           std::all_of(id.begin() + long(slash) + 1, id.end(), digit);
}

} // namespace engine
