#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { debug, info, warning, error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The process-wide log: stderr (info and above unless verbose), a file in the data folder, and an
// in-memory list that the developer console and tests read.
class Log {
  public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::error, text); }

    static void OpenFile(const std::filesystem::path& path);
    static void CloseFile();
    static void SetStderrLevel(LogLevel lowest);
    static void SetStderrEnabled(bool enabled);

    // Lines written since the previous call.
    static std::vector<LogLine> TakeRecent();
};

// Collects log lines for the lifetime of a test.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogLine>& lines();
    bool Contains(std::string_view text);
    bool Contains(LogLevel level, std::string_view text);

  private:
    std::vector<LogLine> lines_;
};

} // namespace engine
