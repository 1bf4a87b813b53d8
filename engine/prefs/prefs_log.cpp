#include "engine/prefs/prefs_log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

PrefsLogSink& Sink() {
    static PrefsLogSink sink;
    return sink;
}

void WriteToStderr(PrefsLogLevel level, const std::string& line) {
    const char* tag = level == PrefsLogLevel::error ? "error" : "warning";
    std::fprintf(stderr, "prefs %s: %s\n", tag, line.c_str());
}

} // namespace

void SetPrefsLogSink(PrefsLogSink sink) {
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}

void LogPrefs(PrefsLogLevel level, const std::string& line) {
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(level, line);
    } else {
        WriteToStderr(level, line);
    }
}

} // namespace engine
