/*
 * Passes log lines to one process-wide sink, or to stderr while it is empty; a single mutex covers
 * both replacing and calling it.
 */
#include "engine/prefs/prefs_log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

PrefsLogSink& currentSink() {
    static PrefsLogSink sink;
    return sink;
}

void writeToStderr(PrefsLogLevel level, const std::string& line) {
    const char* tag = level == PrefsLogLevel::error ? "error" : "warning";
    std::fprintf(stderr, "prefs %s: %s\n", tag, line.c_str());
}

} // namespace

void SetPrefsLogSink(PrefsLogSink sink) {
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

void LogPrefs(PrefsLogLevel level, const std::string& line) {
    // Held while the sink runs, so a sink must not log or replace itself: the mutex is not
    // recursive.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(level, line);
    } else {
        writeToStderr(level, line);
    }
}

} // namespace engine
