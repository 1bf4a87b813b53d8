#pragma once

#include "engine/prefs/save_problem.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::prefs {

using StoredValue = std::variant<int, std::string>;

// One write of the game, as the store applies it: a key's new value, or clearing every key.
struct StoreWrite {
    std::string key; // unused when clearsAll
    StoredValue value;
    bool clearsAll = false;
};

// Writes the disk refused, kept in memory in the order they were made until they can be saved, and why
// they could not. Shared between the thread that writes and the one that retries; every call locks.
class UnsavedWrites {
  public:
    bool empty() const;
    std::size_t count() const;
    SaveProblem problem() const;

    // A write the disk refused.
    void Add(StoreWrite write, SaveProblem problem);
    // Puts `write` behind the waiting ones, keeping their order; false, leaving it to the caller, when
    // none waits any more.
    bool AddBehind(StoreWrite& write);
    // Whether a waiting write decides what `key` reads as: then `newest` is its value, or nullopt when
    // every key was cleared since.
    bool find(std::string_view key, std::optional<StoredValue>& newest) const;
    // A copy of every waiting write, oldest first.
    std::vector<StoreWrite> all() const;
    // The oldest `count` writes are on disk now; once none waits, the problem is over.
    void Saved(std::size_t count);
    void StillFailing(SaveProblem problem);
    // Waits until no write waits, at most `timeout`; true when none does.
    bool WaitUntilSaved(std::chrono::milliseconds timeout) const;

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable saved_;
    std::deque<StoreWrite> writes_;
    SaveProblem problem_ = SaveProblem::none;
};

} // namespace engine::prefs
