#include "app/options.h"

#include <cstdlib>
#include <string_view>

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "towline";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "towline";
    return std::filesystem::current_path() / "towline-data";
}

const char* Usage() {
    return "usage: towline [--headless] [--script FILE|-] [--data-dir DIR] [--config FILE]\n"
           "  --headless        run without a window, GL or audio device\n"
           "  --script FILE|-   run developer console commands from FILE (or standard input)\n"
           "  --data-dir DIR    the persistent data folder (preferences, caches, log)\n"
           "  --config FILE     the configuration file (default: content/config.json)\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    o.dataDir = DefaultDataDir();
    o.configFile = std::filesystem::path(TOWLINE_CONTENT_DIR) / "config.json";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--script") {
            const char* v = value("--script");
            if (!v) return std::nullopt;
            o.script = v;
        } else if (arg == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--config") {
            const char* v = value("--config");
            if (!v) return std::nullopt;
            o.configFile = v;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}
