/*
 * Fans log lines out to stderr, the log file, an in-memory list and the live captures, in one pass
 * under a single mutex. Lines for the file go through two stages: from OpenFile until
 * WriteRunHeader they collect in a waiting list, then they are flushed behind the header and later
 * ones go straight to disk. A line that would push the file past its size limit first makes the
 * files shift along and a new one start. The helpers that take a LogFile do not lock; the public
 * methods calling them hold the mutex.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <mutex>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct LogFile {
    std::FILE* stream = nullptr;
    fs::path path;
    LogFileSettings settings;
    // Counted from the lines put writes, not read back from disk; startFile sets it to 0.
    std::uintmax_t size = 0;
    bool headerWritten = false;
    std::string openedAt;             // the run's first line carries the time the run began logging
    std::vector<std::string> waiting; // lines logged before the run's first line
};

struct LogState {
    std::mutex mutex; // the preference store's checkpoint thread logs too
    LogFile file;
    LogLevel stderrLevel = LogLevel::info;
    bool stderrEnabled = true;
    std::vector<LogLine> recent;
    // Each points into a living LogCapture, whose destructor takes it out again.
    std::vector<std::vector<LogLine>*> captures;
};

LogState& state() {
    // Built on first use, so code that logs while other statics are being initialised finds it
    // ready.
    static LogState s;
    return s;
}

constexpr std::size_t kRecentLimit = 10000; // keeps an unread console log from growing forever

// "2026-03-01T18:04:05.123Z": UTC, so lines from a player in any time zone read the same.
std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // strftime stops at whole seconds, so the milliseconds are appended, padded to three digits: 5
    // ms gives ".005Z".
    std::snprintf(text + length, sizeof text - length, ".%03dZ", int(millis));
    return text;
}

// The default for `at` is evaluated at each call, so a line carries the time it was logged.
std::string fileLine(LogLevel level, std::string_view text, const std::string& at = timestamp()) {
    return at + " [" + LogLevelName(level) + "] " + std::string(text) + "\n";
}

fs::path numbered(const fs::path& path, int n) { return fs::path(path.string() + "." + std::to_string(n)); }

// NAME.<kept-1> -> NAME.<kept>, ..., NAME -> NAME.1; the oldest is dropped.
void shiftOlderFiles(const fs::path& path, int kept) {
    // Failures land in `ec` and are dropped: a file that cannot be moved does not stop the
    // logging.
    std::error_code ec;
    if (kept <= 0) {
        fs::remove(path, ec);
        return;
    }
    fs::remove(numbered(path, kept), ec);
    // Runs from the highest number down so that no rename lands on a file still to be moved. With
    // kept = 4, .4 is removed, then .3 becomes .4, .2 becomes .3 and .1 becomes .2, which frees .1
    // for the current file.
    for (int n = kept - 1; n >= 1; --n)
        if (fs::exists(fs::symlink_status(numbered(path, n), ec)))
            fs::rename(numbered(path, n), numbered(path, n + 1), ec);
    if (fs::exists(fs::symlink_status(path, ec))) fs::rename(path, numbered(path, 1), ec);
}

std::FILE* openAppending(const fs::path& path) {
    // O_NOFOLLOW makes the open fail when the log's name is itself a symbolic link, and O_CLOEXEC
    // keeps the descriptor out of programs this process starts.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "a");
    // On success the stream owns the descriptor and fclose closes it; only here must it be closed
    // by hand.
    if (!stream) ::close(fd);
    return stream;
}

void closeStream(LogFile& file) {
    if (file.stream) std::fclose(file.stream);
    file.stream = nullptr;
}

// Starts a fresh file at the log's path, the previous one kept as NAME.1.
bool startFile(LogFile& file) {
    closeStream(file);
    shiftOlderFiles(file.path, file.settings.keptRuns);
    file.stream = openAppending(file.path);
    file.size = 0;
    return file.stream != nullptr;
}

void put(LogFile& file, const std::string& line) {
    if (!file.stream) return;
    std::fwrite(line.data(), 1, line.size(), file.stream);
    // Flushed after each line, so what was logged before a crash of the process has already left
    // its buffers.
    std::fflush(file.stream);
    file.size += line.size();
}

void writeToFile(LogFile& file, const std::string& line) {
    if (!file.headerWritten) {
        // Past the limit the newest lines are dropped, whereas `recent` in Log::Write drops its
        // oldest.
        if (file.waiting.size() < kRecentLimit) file.waiting.push_back(line);
        return;
    }
    // The size > 0 test lets a single line longer than the limit go into an empty file instead of
    // starting yet another. With a limit of 100 and 90 bytes written, a 20-byte line opens a new
    // file.
    if (file.size > 0 && file.size + line.size() > file.settings.sizeLimit) {
        if (!startFile(file)) return;
        put(file, fileLine(LogLevel::info, "this run's log goes on here; its earlier lines are in " +
                                               numbered(file.path, 1).filename().string()));
    }
    put(file, line);
}

void flushWaiting(LogFile& file) {
    // Must be set before the loop, or writeToFile would put each line back on the waiting list.
    file.headerWritten = true;
    for (const std::string& line : std::exchange(file.waiting, {}))
        writeToFile(file, line);
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::debug:
        return "debug";
    case LogLevel::info:
        return "info";
    case LogLevel::warning:
        return "warning";
    case LogLevel::error:
        return "error";
    }
    return "?";
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (LogLevel level : {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error})
        if (name == LogLevelName(level)) return level;
    return std::nullopt;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.stderrEnabled && level >= s.stderrLevel)
        std::cerr << "[" << LogLevelName(level) << "] " << text << "\n";
    // The min keeps warnings in the file even when `lowest` is error; with `lowest` at debug every
    // level passes.
    if (s.file.stream && level >= std::min(s.file.settings.lowest, LogLevel::warning))
        writeToFile(s.file, fileLine(level, text));
    if (s.recent.size() >= kRecentLimit) s.recent.erase(s.recent.begin());
    s.recent.push_back({level, std::string(text)});
    for (auto* capture : s.captures)
        capture->push_back({level, std::string(text)});
}

void Log::OpenFile(const fs::path& path, const LogFileSettings& settings) {
    // Ends any earlier file first, so its waiting lines go there and not into the new one.
    CloseFile();
    bool opened = false;
    {
        std::lock_guard lock(state().mutex);
        LogFile& file = state().file;
        file.path = path;
        file.settings = settings;
        file.headerWritten = false;
        file.openedAt = timestamp();
        opened = startFile(file);
    }
    // Logged after the block has released the mutex: Write takes the same non-recursive mutex and
    // would deadlock inside it.
    if (!opened) Warning("cannot write the log file " + path.string());
}

void Log::WriteRunHeader(std::string_view line) {
    std::lock_guard lock(state().mutex);
    LogFile& file = state().file;
    if (!file.stream || file.headerWritten) return;
    // Stamped with the opening time, so the header does not appear later than the waiting lines
    // that follow it.
    put(file, fileLine(LogLevel::info, line, file.openedAt));
    flushWaiting(file);
}

void Log::CloseFile() {
    std::lock_guard lock(state().mutex);
    LogFile& file = state().file;
    // Lines still waiting for a header that never came are written now, before the stream goes.
    flushWaiting(file);
    closeStream(file);
}

fs::path Log::FilePath() {
    std::lock_guard lock(state().mutex);
    return state().file.path;
}

void Log::SetStderrLevel(LogLevel lowest) { state().stderrLevel = lowest; }
void Log::SetStderrEnabled(bool enabled) { state().stderrEnabled = enabled; }
bool Log::StderrEnabled() { return state().stderrEnabled; }

std::vector<LogLine> Log::TakeRecent() {
    std::lock_guard lock(state().mutex);
    // Hands the list over and leaves an empty one, so each line is returned once.
    return std::exchange(state().recent, {});
}

LogCapture::LogCapture() {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(&lines_);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(state().mutex);
    // Found by the address of `lines_`, so captures may end in any order.
    std::erase(state().captures, &lines_);
}
const std::vector<LogLine>& LogCapture::lines() { return lines_; }

bool LogCapture::contains(std::string_view text) {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::contains(LogLevel level, std::string_view text) {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

} // namespace engine
