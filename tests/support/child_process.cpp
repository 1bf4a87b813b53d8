/*
 * Starts a program with its standard output tied to a pipe and turns what arrives there into
 * complete lines. All the waiting calls go through CollectUntil, which makes one bounded wait and
 * at most one read, then hands the bytes to SplitLines; the callers loop and watch the clock.
 * Ending the child also has to reap it, and reaped_ records that, so the destructor knows whether
 * a kill is still due.
 */
#include "tests/support/child_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace towline_test {

ChildProcess::~ChildProcess() {
    // Has to come before the close, since KillAndReap still reads from output_.
    if (!reaped_) KillAndReap();
    ::close(output_);
}

engine::Result<std::unique_ptr<ChildProcess>> ChildProcess::Spawn(const std::vector<std::string>& argv) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of other programs started meanwhile; a stray write
    // end there would hold back the end of output. The copy that dup2 makes as standard output
    // lacks the flag and survives.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return engine::Fail(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_t pid = 0;
    // Takes a path without searching PATH, so argv needs at least that. The error comes back as
    // the return value, not in errno.
    const int rc = posix_spawn(&pid, argv.at(0).c_str(), &actions, nullptr, arguments.data(), environ);
    // The parent's write end is closed next, on success too: while it stayed open, reading would
    // not reach the end of output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return engine::Fail("cannot start " + argv[0] + ": " + std::strerror(rc));
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, pipeFds[0]));
}

bool ChildProcess::WaitForLine(std::string_view line, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Lines before this index have been compared already. It starts at 0, so a line collected by
    // an earlier call matches at once.
    std::size_t checked = 0;
    while (true) {
        if (std::find(lines_.begin() + static_cast<std::ptrdiff_t>(checked), lines_.end(), line) !=
            lines_.end()) {
            return true;
        }
        checked = lines_.size();
        if (std::chrono::steady_clock::now() >= deadline || !CollectUntil(deadline)) return false;
    }
}

bool ChildProcess::WaitForLines(std::size_t count, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Counts all lines since the start, not just those arriving during this call.
    while (lines_.size() < count) {
        if (std::chrono::steady_clock::now() >= deadline || !CollectUntil(deadline)) return false;
    }
    return true;
}

void ChildProcess::CollectFor(std::chrono::microseconds duration) {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline && CollectUntil(deadline)) {
    }
}

int ChildProcess::KillAndReap() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    // A signal to this process can interrupt the wait, which is then repeated.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    // Everything it wrote before dying is still in the pipe.
    while (CollectUntil(std::chrono::steady_clock::time_point::max())) {
    }
    return status;
}

std::optional<int> ChildProcess::SignalAndReap(int signal, std::chrono::milliseconds timeout) {
    ::kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && CollectUntil(deadline)) {
    }
    int status = 0;
    // The output closes as the child ends; its exit may take a moment more to be reported.
    while (std::chrono::steady_clock::now() < deadline + std::chrono::seconds(1)) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            reaped_ = true;
            return status;
        }
        if (done < 0 && errno != EINTR) return std::nullopt;
        ::usleep(10'000);
    }
    return std::nullopt;
}

// True means only that more may come: a timeout or an interrupted call also gives true, so callers
// with a deadline must check the clock themselves.
bool ChildProcess::CollectUntil(std::chrono::steady_clock::time_point deadline) {
    timespec timeout{};
    timespec* timeoutOrForever = nullptr;
    if (deadline != std::chrono::steady_clock::time_point::max()) {
        // Clamped because ppoll rejects a negative timeout; 1.5 s left becomes 1 second and
        // 500,000,000 nanoseconds.
        const auto left = std::max(deadline - std::chrono::steady_clock::now(), std::chrono::nanoseconds(0));
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timeout = {static_cast<time_t>(nanoseconds / 1'000'000'000),
                   static_cast<long>(nanoseconds % 1'000'000'000)};
        timeoutOrForever = &timeout;
    }
    pollfd poller{output_, POLLIN, 0};
    const int ready = ::ppoll(&poller, 1, timeoutOrForever, nullptr);
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;
    char buffer[4096];
    const ssize_t got = ::read(output_, buffer, sizeof buffer);
    if (got < 0) return errno == EINTR;
    if (got == 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(got));
    SplitLines();
    return true;
}

// Moves finished lines out and keeps the rest for the next read: "ab\ncd\nef" yields ab and cd and
// leaves ef pending. A last line without a newline therefore does not reach Lines().
void ChildProcess::SplitLines() {
    std::size_t start = 0;
    for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
        lines_.emplace_back(pending_, start, end - start);
    }
    pending_.erase(0, start);
}

} // namespace towline_test
