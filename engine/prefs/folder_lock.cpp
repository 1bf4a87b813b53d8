/*
 * Takes an exclusive flock without waiting and ties it to a FolderLock, whose destructor releases
 * it by closing the descriptor.
 */
#include "engine/prefs/folder_lock.h"

#include "engine/prefs/message_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine::prefs {

FolderLock::~FolderLock() { ::close(fd_); }

Result<std::unique_ptr<FolderLock>> FolderLock::Acquire(const std::filesystem::path& lockFile) {
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor and holding
    // the lock after the game has gone.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(Concat("cannot open lock file ", Quoted(lockFile), ": ", std::strerror(errno)));
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // close may change errno, which is still needed to tell a lock held elsewhere from other
        // failures.
        const int lockErrno = errno;
        ::close(fd);
        if (lockErrno == EWOULDBLOCK)
            return Fail(Concat("preferences in ", Quoted(lockFile.parent_path()),
                               " are in use by another running copy of the game (lock held on ",
                               Quoted(lockFile), ")"));
        return Fail(Concat("cannot lock ", Quoted(lockFile), ": ", std::strerror(lockErrno)));
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

} // namespace engine::prefs
