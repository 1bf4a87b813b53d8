#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine::prefs {

// An exclusive advisory lock on a file, held until destruction, so that a second running copy of the
// game cannot share the same preference files. The kernel drops it if the process dies.
class FolderLock {
  public:
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Fails if the lock is held elsewhere or the file cannot be opened.
    static Result<std::unique_ptr<FolderLock>> Acquire(const std::filesystem::path& lockFile);

  private:
    explicit FolderLock(int fd) : fd_(fd) {}

    int fd_;
};

} // namespace engine::prefs
