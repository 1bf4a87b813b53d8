#pragma once

#include "engine/prefs/unsaved_writes.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine::prefs {

// Saves the writes the disk refused, on a thread of its own so that a failing disk never holds up a
// frame. It tries every `interval`, or at once when woken, all waiting writes in one transaction and in
// their order, each time through a new connection, so that a file that became writable again is seen so.
class SaveRetrier {
  public:
    SaveRetrier(std::filesystem::path database, UnsavedWrites& unsaved, std::chrono::milliseconds interval);
    SaveRetrier(const SaveRetrier&) = delete;
    SaveRetrier& operator=(const SaveRetrier&) = delete;
    ~SaveRetrier();

    void Wake();

  private:
    void run();
    void trySave();

    const std::filesystem::path database_;
    UnsavedWrites& unsaved_;
    const std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace engine::prefs
