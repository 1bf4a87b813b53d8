/*
 * Checks links and starts the desktop's handler program for them without waiting for it. Open
 * validates the link, collects handlers that have finished, then spawns a new one and keeps its
 * process id. That list is what ReapFinished polls and WaitForAll blocks on, and an id leaves it
 * once its process needs no more waiting. Success from Open means the handler started, not that it
 * showed the link.
 */
#include "engine/platform/link_opener.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace engine {
namespace {

constexpr std::size_t kMaxLinkLength = 2048;

bool isSchemeChar(char c, bool first) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// A spawn's file actions: the handler reads nothing from the game's standard input.
class QuietInput {
  public:
    // Sets up the child's descriptor 0 to be opened on /dev/null; the actions must stay alive
    // until the spawn call returns.
    QuietInput() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    }
    ~QuietInput() { posix_spawn_file_actions_destroy(&actions_); }
    QuietInput(const QuietInput&) = delete;
    QuietInput& operator=(const QuietInput&) = delete;
    const posix_spawn_file_actions_t* get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

} // namespace

Result<> IsOpenableLink(std::string_view url) {
    if (url.empty()) return Fail("the link is empty");
    if (url.size() > kMaxLinkLength) return Fail("the link is longer than 2048 characters");
    std::size_t colon = 0;
    while (colon < url.size() && isSchemeChar(url[colon], colon == 0))
        ++colon;
    // Refuses a missing scheme (":x"), a wrong first character ("1a:x"), no colon ("abc") and
    // nothing after the colon ("https:").
    if (colon == 0 || colon >= url.size() || url[colon] != ':' || colon + 1 == url.size())
        return Fail("the link '" + std::string(url) + "' does not start with a scheme such as https:");
    // The unsigned type matters: bytes from 0x80 up would be negative as a signed char and be
    // refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return Fail("the link '" + std::string(url) + "' holds a blank or a control character");
    return Ok();
}

// Does not block: a handler still running is left to itself.
DesktopLinkOpener::~DesktopLinkOpener() { ReapFinished(); }

Result<> DesktopLinkOpener::Open(const std::string& url) {
    if (Result<> openable = IsOpenableLink(url); !openable) return openable;
    ReapFinished();
    // The argument array takes non-const pointers, so both strings are copied into writable
    // locals.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    QuietInput input;
    pid_t child = 0;
    const int status = posix_spawnp(&child, program_.c_str(), input.get(), nullptr, argv, environ);
    // posix_spawnp returns its error number instead of setting errno.
    if (status != 0) return Fail("cannot start " + program_ + ": " + std::strerror(status));
    children_.push_back(child);
    return Ok();
}

void DesktopLinkOpener::ReapFinished() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        // A running child yields 0 and stays listed; ECHILD means there is no such child left to
        // wait for, so its id is dropped too.
        return done == child || (done < 0 && errno == ECHILD);
    });
}

void DesktopLinkOpener::WaitForAll() {
    for (pid_t child : children_) {
        int status = 0;
        // Repeats only when a signal interrupts the wait; any other result moves on to the next
        // child.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

} // namespace engine
