/*
 * Splits each request in two: the call starts the work, and the rest waits in queue_ until
 * DeliverCompletions. A fetch passes from the backend's callback through the queue to finishFetch,
 * which fills fetched_ on success; Activate copies that to active_, which GetString reads ahead of
 * defaults_. The stored values change only inside delivered completions, so GetString gives steady
 * answers between deliveries.
 */
#include "engine/remote_config/remote_config.h"

#include "engine/core/log.h"

#include <utility>

namespace engine {

RemoteConfigService::RemoteConfigService() : backend_(std::make_unique<UnavailableBackend>()) {}

// The backend goes first: it joins its threads, so nothing posts into the queue once it is gone.
RemoteConfigService::~RemoteConfigService() { backend_.reset(); }

void RemoteConfigService::SetBackend(std::unique_ptr<RemoteConfigBackend> backend) {
    // A null backend becomes the unavailable one, so calls through backend_ need no null check.
    backend_ = backend ? std::move(backend) : std::make_unique<UnavailableBackend>();
}

RemoteConfigTask RemoteConfigService::complete(std::function<void()> continuation) {
    RemoteConfigTask task;
    // The flag is set after the continuation and is shared with the task, so a caller may drop its
    // task early.
    queue_->Post([continuation = std::move(continuation), done = task.completed_] {
        if (continuation) continuation();
        *done = true;
    });
    return task;
}

RemoteConfigTask RemoteConfigService::CheckAndFixDependencies(std::function<void(DependencyStatus)> then) {
    const DependencyStatus status = backend_->CheckDependencies();
    return complete([then = std::move(then), status] {
        if (then) then(status);
    });
}

RemoteConfigTask RemoteConfigService::Fetch(std::chrono::seconds cacheExpiration,
                                            std::function<void()> then) {
    const auto now = std::chrono::system_clock::now();
    // With an expiration of 3600 s, a success 600 s ago is fresh. After a failed fetch the status
    // is not Success, so the next request goes out however recent the last good one was.
    const bool fresh = info_.lastFetchStatus == LastFetchStatus::Success && cacheExpiration.count() > 0 &&
                       now - info_.fetchTime < cacheExpiration;
    if (fetching_ || fresh) return complete(std::move(then));

    fetching_ = true;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    RemoteConfigTask task;
    // An answer that arrives once the service's queue is gone fails to lock it and is dropped
    // before this is used.
    std::weak_ptr<CompletionQueue> queue = queue_;
    backend_->Fetch(
        [this, queue, then = std::move(then), done = task.completed_](FetchResult result) mutable {
            const auto q = queue.lock();
            if (!q) return;
            q->Post([this, result = std::move(result), then = std::move(then), done]() mutable {
                finishFetch(std::move(result));
                if (then) then();
                *done = true;
            });
        });
    return task;
}

void RemoteConfigService::finishFetch(FetchResult result) {
    fetching_ = false;
    info_.lastFetchStatus = result.status;
    info_.problem = result.problem;
    if (!result.problem.empty()) Log::Warning("remote configuration: " + result.problem);
    if (result.status == LastFetchStatus::Success) {
        // A failure skips this branch, so earlier fetched values and their fetchTime survive it.
        fetched_ = std::move(result.values);
        fetchedUnactivated_ = true;
        info_.fetchTime = std::chrono::system_clock::now();
    } else {
        info_.lastFetchFailureReason = result.failureReason;
        info_.throttledEndTime = result.throttledEndTime;
    }
}

RemoteConfigTask RemoteConfigService::Activate(std::function<void(bool)> then) {
    return complete([this, then = std::move(then)] {
        // Read at delivery, not at the call, so a fetch completion posted earlier counts; a second
        // Activate with no fetch between reports false.
        const bool activated = fetchedUnactivated_;
        if (activated) active_ = fetched_;
        fetchedUnactivated_ = false;
        if (then) then(activated);
    });
}

RemoteConfigTask RemoteConfigService::SetDefaults(RemoteValues defaults, std::function<void()> then) {
    return complete([this, defaults = std::move(defaults), then = std::move(then)]() mutable {
        defaults_ = std::move(defaults);
        if (then) then();
    });
}

std::string RemoteConfigService::GetString(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

void RemoteConfigService::DeliverCompletions() { queue_->RunPosted(); }

} // namespace engine
