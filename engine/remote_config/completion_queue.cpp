/*
 * Holds callbacks in one mutex-guarded vector until RunPosted takes them.
 */
#include "engine/remote_config/completion_queue.h"

#include <utility>

namespace engine {

void CompletionQueue::Post(std::function<void()> completion) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(completion));
}

void CompletionQueue::RunPosted() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        // Running the swapped-out batch unlocked lets a completion Post again without deadlocking
        // on mutex_.
        due.swap(posted_);
    }
    for (auto& completion : due)
        completion();
}

bool CompletionQueue::empty() const {
    std::lock_guard lock(mutex_);
    return posted_.empty();
}

} // namespace engine
