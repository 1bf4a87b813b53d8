/*
 * Holds refused writes in a queue that grows at the back and is trimmed from the front, under one
 * mutex together with the reason for the failure. Lookups go from the back, so the latest write
 * wins.
 */
#include "engine/prefs/unsaved_writes.h"

#include <algorithm>

namespace engine::prefs {

bool UnsavedWrites::empty() const { return count() == 0; }

std::size_t UnsavedWrites::count() const {
    std::lock_guard lock(mutex_);
    return writes_.size();
}

SaveProblem UnsavedWrites::problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

void UnsavedWrites::Add(StoreWrite write, SaveProblem problem) {
    std::lock_guard lock(mutex_);
    writes_.push_back(std::move(write));
    problem_ = problem;
}

// Test and append share one lock, so the queue cannot be emptied between them; `write` is moved
// from only on success.
bool UnsavedWrites::AddBehind(StoreWrite& write) {
    std::lock_guard lock(mutex_);
    if (writes_.empty()) return false;
    writes_.push_back(std::move(write));
    return true;
}

bool UnsavedWrites::find(std::string_view key, std::optional<StoredValue>& newest) const {
    std::lock_guard lock(mutex_);
    // With a=1, clear, b=2 waiting, b gives 2, while a and even an unknown c give nullopt, because
    // the clear is met first.
    const auto found = std::find_if(writes_.rbegin(), writes_.rend(),
                                    [&](const StoreWrite& w) { return w.clearsAll || w.key == key; });
    if (found == writes_.rend()) return false;
    newest = found->clearsAll ? std::nullopt : std::optional<StoredValue>(found->value);
    return true;
}

std::vector<StoreWrite> UnsavedWrites::all() const {
    std::lock_guard lock(mutex_);
    return {writes_.begin(), writes_.end()};
}

void UnsavedWrites::Saved(std::size_t count) {
    {
        std::lock_guard lock(mutex_);
        // `count` must not exceed the queue's size. Writes added after a caller took its copy
        // stay: 3 saved out of 5 leaves the last 2.
        writes_.erase(writes_.begin(), writes_.begin() + static_cast<std::ptrdiff_t>(count));
        if (writes_.empty()) problem_ = SaveProblem::none;
    }
    saved_.notify_all();
}

void UnsavedWrites::StillFailing(SaveProblem problem) {
    std::lock_guard lock(mutex_);
    // An empty queue keeps its problem at none, even if a failure is reported late.
    if (!writes_.empty()) problem_ = problem;
}

bool UnsavedWrites::WaitUntilSaved(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return saved_.wait_for(lock, timeout, [this] { return writes_.empty(); });
}

} // namespace engine::prefs
