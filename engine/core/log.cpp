#include "engine/core/log.h"

#include <algorithm>
#include <iostream>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex; // the preference store's checkpoint thread logs too
    std::FILE* file = nullptr;
    LogLevel stderrLevel = LogLevel::info;
    bool stderrEnabled = true;
    std::vector<LogLine> recent;
    std::vector<std::vector<LogLine>*> captures;
};

LogState& state() {
    static LogState s;
    return s;
}

constexpr std::size_t kRecentLimit = 10000; // keeps an unread console log from growing forever

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::debug: return "debug";
    case LogLevel::info: return "info";
    case LogLevel::warning: return "warning";
    case LogLevel::error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.stderrEnabled && level >= s.stderrLevel)
        std::cerr << "[" << LogLevelName(level) << "] " << text << "\n";
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
        std::fflush(s.file);
    }
    if (s.recent.size() >= kRecentLimit) s.recent.erase(s.recent.begin());
    s.recent.push_back({level, std::string(text)});
    for (auto* capture : s.captures) capture->push_back({level, std::string(text)});
}

void Log::OpenFile(const std::filesystem::path& path) {
    CloseFile();
    state().file = std::fopen(path.c_str(), "a");
    if (!state().file) Warning("cannot write the log file " + path.string());
}

void Log::CloseFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

void Log::SetStderrLevel(LogLevel lowest) { state().stderrLevel = lowest; }
void Log::SetStderrEnabled(bool enabled) { state().stderrEnabled = enabled; }

std::vector<LogLine> Log::TakeRecent() {
    std::lock_guard lock(state().mutex);
    return std::exchange(state().recent, {});
}

LogCapture::LogCapture() {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(&lines_);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(state().mutex);
    std::erase(state().captures, &lines_);
}
const std::vector<LogLine>& LogCapture::lines() { return lines_; }

bool LogCapture::Contains(std::string_view text) {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

} // namespace engine
