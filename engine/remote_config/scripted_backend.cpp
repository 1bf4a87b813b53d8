/*
 * Keeps each fetch's callback in a mutex-guarded queue until Answer pops one and calls it on the
 * answering thread. Succeed, Throttle and Fail only fill a FetchResult and pass it to Answer.
 */
#include "engine/remote_config/scripted_backend.h"

#include <utility>

namespace engine {

void ScriptedBackend::Fetch(std::function<void(FetchResult)> done) {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(done));
}

std::size_t ScriptedBackend::waitingFetches() const {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

bool ScriptedBackend::Answer(FetchResult result) {
    std::function<void(FetchResult)> done;
    {
        std::lock_guard lock(mutex_);
        if (waiting_.empty()) return false;
        done = std::move(waiting_.front());
        waiting_.pop_front();
    }
    // Called with mutex_ released, since the callback may ask for another fetch, which locks it
    // again.
    done(std::move(result));
    return true;
}

bool ScriptedBackend::Succeed(RemoteValues values) {
    FetchResult result;
    result.status = LastFetchStatus::Success;
    result.values = std::move(values);
    return Answer(std::move(result));
}

bool ScriptedBackend::Throttle(std::chrono::system_clock::time_point until) {
    FetchResult result;
    // status keeps its default, Failure, here and in Fail.
    result.failureReason = FetchFailureReason::Throttled;
    result.throttledEndTime = until;
    return Answer(std::move(result));
}

bool ScriptedBackend::Fail(std::string problem) {
    FetchResult result;
    result.problem = std::move(problem);
    return Answer(std::move(result));
}

} // namespace engine
