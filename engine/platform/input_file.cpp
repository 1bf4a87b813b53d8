/*
 * Reads a whole file, or standard input, into a string under a byte cap, and words failures for
 * the user. A named file is opened first and then judged through its descriptor, so the kind and
 * size checked belong to the very file that is read. Standard input skips that check and goes
 * straight to the capped read. Both ways end in finish, which turns the raw read into text or an
 * error.
 */
#include "engine/platform/input_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string displayName(const std::filesystem::path& file) {
    return file == "-" ? std::string("standard input") : CutForMessage(file.string(), 200);
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

std::string sizeText(std::size_t bytes) {
    // Uses a larger unit only when it divides evenly: 8388608 gives "8 MB", 2048 gives "2 KB",
    // 1536 stays "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

// Reads `fd` to its end, or to one byte past `maxBytes` so an oversized input is told apart.
bool readAll(int fd, std::size_t maxBytes, std::string& text, int& err) {
    char buffer[64 * 1024];
    while (text.size() <= maxBytes) {
        // With a cap of 100 and 90 bytes held, at most 11 more are requested; a total of 101 ends
        // the loop and proves the input too large.
        const std::size_t want = std::min(sizeof buffer, maxBytes + 1 - text.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

Result<std::string> finish(int fd, const std::string& name, std::size_t maxBytes) {
    std::string text;
    int err = 0;
    if (!readAll(fd, maxBytes, text, err)) return Fail(name + ": cannot be read: " + std::strerror(err));
    // Needed even after checkKind, since a file can grow while it is read and standard input has
    // no size check before this.
    if (text.size() > maxBytes)
        return Fail(name + ": larger than " + sizeText(maxBytes) + ", the most accepted");
    return text;
}

// Refuses what is not a regular file of at most `maxBytes`.
Result<> checkKind(int fd, const std::string& name, std::size_t maxBytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Fail(name + ": cannot be read: " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Fail(name + ": " + kindOf(info.st_mode));
    // Refuses an oversized file before reading any of it.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Fail(name + ": larger than " + sizeText(maxBytes) + ", the most accepted");
    return Ok();
}

} // namespace

Result<std::string> ReadInputFile(const std::filesystem::path& file, std::size_t maxBytes,
                                  StandardInput standardInput) {
    const std::string name = displayName(file);
    // Pipes are accepted here because checkKind is not called, and the descriptor is left open
    // since this function did not open it.
    if (file == "-" && standardInput == StandardInput::allowed) return finish(STDIN_FILENO, name, maxBytes);
    if (file.empty()) return Fail("no file named (empty path)");

    // Non-blocking, so opening a FIFO with no writer does not wait; regular files ignore the flag.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // IsMissingFile compares this code, so it has to travel with the message.
        const std::error_code code(errno, std::generic_category());
        if (errno == ENOENT) return Fail(name + ": no such file", code);
        return Fail(name + ": cannot be opened: " + std::strerror(errno), code);
    }
    const Result<> kind = checkKind(fd, name, maxBytes);
    // Both outcomes are held in one result so that the descriptor is closed on either path.
    Result<std::string> read = kind ? finish(fd, name, maxBytes) : kind.failure();
    ::close(fd);
    return read;
}

std::string CutForMessage(std::string_view value, std::size_t maxChars) {
    if (value.size() <= maxChars) return std::string(value);
    // The limit counts bytes, and value[cut] is the first byte dropped. Cutting "aé" (3 bytes) at
    // 2 would land on a continuation byte, so the cut moves back to 1 and gives "a...".
    std::size_t cut = maxChars;
    // Do not split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(value.substr(0, cut)) + "...";
}

} // namespace engine
