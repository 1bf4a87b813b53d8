/*
 * Flushes a folder's entries to disk by calling fsync on a descriptor opened for the folder
 * itself.
 */
#include "engine/prefs/file_sync.h"

#include "engine/prefs/message_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine::prefs {

Result<> SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        // The message is built before close, which may change errno.
        Failure failure = Fail(Concat("cannot sync folder ", Quoted(dir), ": ", std::strerror(errno)));
        if (fd >= 0) ::close(fd);
        return failure;
    }
    ::close(fd);
    return Ok();
}

} // namespace engine::prefs
