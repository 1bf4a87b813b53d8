/*
 * Replaces a file by writing a temporary neighbour and renaming it over the target. The order
 * carries the guarantee: create exclusively, write, sync, close, rename, then sync the folder. The
 * helpers report errors through errno or an errno value, which WriteFileAtomically turns into one
 * kind of message.
 */
#include "engine/platform/file_write.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace engine {
namespace {

Failure writeFailure(const std::filesystem::path& file, int err) {
    return Fail("cannot write " + file.string() + ": " + std::strerror(err),
                std::error_code(err, std::generic_category()));
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno; without a value here the caller could read 0 and rename
            // a short file into place.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// "NAME.tmp-PID-COUNT-RANDOM" beside the target: unique among this process's writes and hard to guess.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    static std::atomic<unsigned> count{0};
    thread_local std::mt19937 random{std::random_device{}()};
    std::string name = file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(count++) + "-" + std::to_string(random());
    return file.parent_path() / name;
}

int createExclusive(const std::filesystem::path& file, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = temporaryBeside(file);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name clash earns another try. Any other error returns at once, with errno left
        // for the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

int syncFolder(const std::filesystem::path& file) {
    // A bare name such as "a.txt" has an empty parent, which means the current folder.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

} // namespace

Result<> WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    if (file.empty() || file.filename().empty())
        return Fail("cannot write \"" + file.string() + "\": no file name given",
                    std::make_error_code(std::errc::invalid_argument));
    std::filesystem::path temporary;
    const int fd = createExclusive(file, temporary);
    if (fd < 0) return writeFailure(file, errno);

    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    int err = writeAll(fd, contents) && ::fsync(fd) == 0 ? 0 : errno;
    // Closing can report a late write error; an earlier error takes precedence.
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temporary.c_str());
        return writeFailure(file, err);
    }
    // Some file systems cannot sync a folder (EINVAL); the file itself is in place then.
    if (const int folderErr = syncFolder(file); folderErr != 0 && folderErr != EINVAL)
        return writeFailure(file, folderErr);
    return Ok();
}

} // namespace engine
