#pragma once

#include "engine/core/result.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace towline_test {

// A program running as a child process, to be killed at a moment of the test's choosing, and the lines
// it has printed on its standard output so far.
class ChildProcess {
  public:
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess(); // kills the child if it still runs

    // Starts argv[0] with the arguments that follow, in this process's environment.
    static engine::Result<std::unique_ptr<ChildProcess>> Spawn(const std::vector<std::string>& argv);

    // Collects lines until one equals `line`; false if the child ends or the timeout passes first.
    bool WaitForLine(std::string_view line, std::chrono::milliseconds timeout);
    // Collects lines until there are `count`; false if the child ends or the timeout passes first.
    bool WaitForLines(std::size_t count, std::chrono::milliseconds timeout);
    // Collects lines for the given time.
    void CollectFor(std::chrono::microseconds duration);
    // Sends SIGKILL, reaps the child and collects what it printed before dying. Returns the wait status.
    int KillAndReap();
    // Sends `signal` and waits up to `timeout` for the child to end, collecting what it prints. Returns
    // the wait status, or nothing if it still runs (the destructor kills it then).
    std::optional<int> SignalAndReap(int signal, std::chrono::milliseconds timeout);

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    ChildProcess(pid_t pid, int output) : pid_(pid), output_(output) {}

    // Reads what is available, waiting at most until `deadline`; false at end of output.
    bool CollectUntil(std::chrono::steady_clock::time_point deadline);
    void SplitLines();

    pid_t pid_;
    int output_;
    bool reaped_ = false;
    std::string pending_;
    std::vector<std::string> lines_;
};

} // namespace towline_test
