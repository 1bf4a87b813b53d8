#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace towline_test {

// The prefs_kill_writer helper running as a child process, and the lines it has printed so far.
class WriterProcess {
  public:
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;
    ~WriterProcess(); // kills the child if it still runs

    static std::unique_ptr<WriterProcess> Spawn(const std::filesystem::path& dataDir, std::string& error);

    // Collects lines until one equals `line`; false if the child ends or the timeout passes first.
    bool WaitForLine(std::string_view line, std::chrono::milliseconds timeout);
    // Collects lines for the given time.
    void CollectFor(std::chrono::microseconds duration);
    // Sends SIGKILL, reaps the child and collects what it printed before dying. Returns the wait status.
    int KillAndReap();

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    WriterProcess(pid_t pid, int output) : pid_(pid), output_(output) {}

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
