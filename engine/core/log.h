#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { debug, info, warning, error };

const char* LogLevelName(LogLevel level);
std::optional<LogLevel> ParseLogLevel(std::string_view name);

struct LogLine {
    LogLevel level;
    std::string text;
};

// How the log file is kept: the last few runs, each of a bounded size.
struct LogFileSettings {
    // Lines below this level are left out of the file (warnings and errors are always written).
    LogLevel lowest = LogLevel::info;
    // At opening, the previous run's log becomes NAME.1, and so on up to NAME.<keptRuns>.
    int keptRuns = 4;
    // A run whose log reaches this size goes on in a fresh file, the full one moving to NAME.1.
    std::uintmax_t sizeLimit = std::uintmax_t(8) << 20;
};

// The process-wide log: stderr (info and above unless verbose), a file, and an in-memory list that the
// developer console and tests read. The console and the tests get every line's text as written; the
// file gets a timestamp and level in front of each line.
class Log {
  public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::error, text); }

    // Opens the log file, keeping the previous runs' files. Lines for the file wait until the run's
    // first line is written with WriteRunHeader (or the file is closed).
    static void OpenFile(const std::filesystem::path& path, const LogFileSettings& settings = {});
    static void WriteRunHeader(std::string_view line);
    static void CloseFile();
    // The file this run logs to (still known after it is closed); empty when there is none.
    static std::filesystem::path FilePath();

    static void SetStderrLevel(LogLevel lowest);
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();

    // Lines written since the previous call.
    static std::vector<LogLine> TakeRecent();
};

// Collects log lines for the lifetime of a test.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogLine>& lines();
    bool contains(std::string_view text);
    bool contains(LogLevel level, std::string_view text);

  private:
    std::vector<LogLine> lines_;
};

} // namespace engine
