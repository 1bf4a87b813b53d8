#pragma once

#include <functional>
#include <string>

namespace engine {

enum class PrefsLogLevel { warning, error };

// Receives every line the preference store logs. It may be called from the store's checkpoint thread,
// so a sink must be safe to call from any thread; calls are serialised.
using PrefsLogSink = std::function<void(PrefsLogLevel, const std::string&)>;

// An empty sink restores the default, which writes each line to stderr.
void SetPrefsLogSink(PrefsLogSink sink);
void LogPrefs(PrefsLogLevel level, const std::string& line);

} // namespace engine
