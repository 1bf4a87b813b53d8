/*
 * Steps coroutines by hand: awaiting something records a wait in the promise and suspends, and a
 * later Advance checks that record against the clock and resumes the body once the wait is over.
 * Start runs a freshly created, still suspended routine up to its first wait. A routine that
 * awaits another owns it, so advancing the outermost one works down the chain to the innermost.
 */
#include "engine/core/routine.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

const Time* Routine::currentTime = nullptr;

namespace {
double scaledNow() { return Routine::currentTime ? Routine::currentTime->time : 0.0; }
double realNow() { return Routine::currentTime ? Routine::currentTime->realtimeSinceStartup : 0.0; }

// Puts the previous clock back instead of clearing it, because a running routine can start another
// one, which nests these scopes.
struct ClockScope {
    const Time* saved;
    explicit ClockScope(const Time& t) : saved(Routine::currentTime) { Routine::currentTime = &t; }
    ~ClockScope() { Routine::currentTime = saved; }
};

bool waitIsOver(const RoutineWait& w, const Time& now) {
    switch (w.kind) {
    case RoutineWait::Kind::none:
    case RoutineWait::Kind::frame: return true;
    // The slack absorbs rounding in summed frame times: a 0.5 s wait begun at 2.0 has deadline 2.5
    // and already ends at 2.4999999995, not a frame later.
    case RoutineWait::Kind::scaled: return now.time >= w.deadline - 1e-9;
    case RoutineWait::Kind::real: return now.realtimeSinceStartup >= w.deadline - 1e-9;
    case RoutineWait::Kind::until: return !w.until || w.until();
    case RoutineWait::Kind::routine: return false;
    }
    return true;
}
} // namespace

void Routine::promise_type::unhandled_exception() {
    Log::Error("a waiting routine threw an exception and was stopped");
}

Routine::promise_type::~promise_type() {
    if (wait.child) wait.child.destroy();
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = {RoutineWait::Kind::scaled, scaledNow() + w.seconds, {}, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = {RoutineWait::Kind::real, realNow() + w.seconds, {}, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {RoutineWait::Kind::frame, 0, {}, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = {RoutineWait::Kind::until, 0, std::move(w.condition), {}};
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    Handle h = child.release();
    if (!h) return {true};
    // The child takes its first steps inside the parent's own step. If it finishes without
    // waiting, its frame is freed here and the parent goes on without suspending.
    h.resume();
    if (h.done()) {
        h.destroy();
        return {true};
    }
    wait = {RoutineWait::Kind::routine, 0, {}, h};
    return {false};
}

void Routine::Start(Handle h, const Time& now) {
    ClockScope clock(now);
    h.resume();
}

bool Routine::Advance(Handle h, const Time& now) {
    if (h.done()) return true;
    ClockScope clock(now);
    RoutineWait& w = h.promise().wait;
    if (w.kind == RoutineWait::Kind::routine) {
        auto child = Handle::from_address(w.child.address());
        if (!Advance(child, now)) return false;
        child.destroy();
        // Forgets the destroyed child, which the promise's destructor would otherwise destroy
        // again.
        w = {};
    } else if (!waitIsOver(w, now)) {
        return false;
    }
    // Cleared before resuming, since the body writes its next wait into this same record.
    w = {};
    h.resume();
    return h.done();
}

} // namespace engine
