/*
 * Reads the environment and then the arguments into an Options, stopping at the first thing wrong
 * with a message that names the flag or variable. Defaults go in first and arguments are applied
 * left to right, so the command line beats the environment and a repeated option keeps its last
 * value. Rules that involve two options are checked after the loop, when the order they were given
 * in no longer matters. Nothing is opened or created here: paths are stored as given for the run
 * to use.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

// Printed on standard output for --help and on standard error after a bad command line. The
// defaults are spelled out by hand, so a change to one in Options or in the window run, such as
// the 2 frames of a screenshot, needs the same change here.
const char* Usage() {
    return "usage: towline [--headless] [--script FILE|-] [--data-dir DIR] [--content DIR] [--config FILE]\n"
           "  --headless        run without a window, GL or audio device\n"
           "  --script FILE|-   run developer console commands from FILE (or standard input)\n"
           "  --data-dir DIR    keep settings, progress, caches and the log in DIR (default: the\n"
           "                    XDG folders, e.g. ~/.config/towline, ~/.local/share/towline and\n"
           "                    ~/.local/state/towline)\n"
           "  --content DIR     the game's content (default: ../share/towline beside the program,\n"
           "                    or content/ of the source tree it was built from)\n"
           "  --config FILE     the configuration file (default: config.json of the content)\n"
           "  --log-level debug|info|warning\n"
           "                    what the log file keeps (default: TOWLINE_LOG_LEVEL, else info;\n"
           "                    warnings and errors are always kept)\n"
           "  --version         print the version and exit\n"
           "  --list-registered print the registered types, fields, operations, scenes, templates\n"
           "                    and console commands, and exit\n"
           "  --developer       draw the developer's on-screen tools (the hangar's fly-by and orbit\n"
           "                    buttons)\n"
           "window runs:\n"
           "  --scene NAME      the first scene (default: Startup)\n"
           "  --screenshot FILE write frame N as a PNG and exit (N from --frames, default 2)\n"
           "  --frames N        stop after N frames\n"
           "  --frame-stats     say when the first frame is shown; print the frame count and p50, p99\n"
           "                    and worst frame times at exit\n"
           "  --fullscreen | --windowed, --width N, --height N\n"
           "                    the window (default: window.json in the settings folder, else 1280 x 720)\n"
           "  --quality auto|high|low\n"
           "                    what is drawn: low leaves out shadows (default: window.json, else auto)\n";
}

namespace {
// Reads a whole decimal number from low to high, both included. `out` is written only on success,
// so a refused value leaves the option as it was.
bool parseCount(const char* text, long low, long high, long& out) {
    const std::string_view s = text;
    long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must use up the whole text: "12x" parses as 12 but stops at the x and is refused.
    // A number too large for a long is reported through ec.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || value < low || value > high)
        return false;
    out = value;
    return true;
}

std::optional<engine::LogLevel> parseLogLevel(std::string_view name) {
    const auto level = engine::ParseLogLevel(name);
    // The engine's parser may know "error" as a level, but as the lowest level kept it would drop
    // warnings, so it is refused like an unknown name.
    if (level == engine::LogLevel::error) return std::nullopt; // warnings are always kept
    return level;
}
engine::Failure needsValue(std::string_view flag) {
    return engine::Fail(std::string(flag) + " needs a value");
}

} // namespace

engine::Result<Options> ParseOptions(int argc, char** argv) {
    Options o;
    // Set before the loop, so that --data-dir can replace all three folders at once.
    o.folders = DefaultFolders();
    // An empty variable counts as unset. A bad one fails the command line even when --log-level is
    // also given, because it is checked before any argument is read.
    if (const char* level = std::getenv("TOWLINE_LOG_LEVEL"); level && *level) {
        const auto parsed = parseLogLevel(level);
        if (!parsed)
            return engine::Fail("TOWLINE_LOG_LEVEL needs debug, info or warning, not '" + std::string(level) +
                                "'");
        o.logLevel = *parsed;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option; call it once per flag. The argument is taken whatever it looks like, which lets
        // "--script -" work. At the end of the line it gives null and i stays put.
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--list-registered") {
            o.listRegistered = true;
        } else if (arg == "--script") {
            const char* v = value();
            // `arg` still views the flag's own text after value() has moved i, so the message
            // names the flag.
            if (!v) return needsValue(arg);
            o.script = v;
        } else if (arg == "--data-dir") {
            const char* v = value();
            if (!v) return needsValue(arg);
            o.folders = OneFolder(v);
        } else if (arg == "--content") {
            const char* v = value();
            if (!v) return needsValue(arg);
            o.contentDir = v;
        } else if (arg == "--log-level") {
            const char* v = value();
            if (!v) return needsValue(arg);
            const auto parsed = parseLogLevel(v);
            if (!parsed)
                return engine::Fail("--log-level needs debug, info or warning, not '" + std::string(v) + "'");
            o.logLevel = *parsed;
        } else if (arg == "--config") {
            const char* v = value();
            if (!v) return needsValue(arg);
            o.configFile = v;
        } else if (arg == "--scene") {
            const char* v = value();
            if (!v) return needsValue(arg);
            o.scene = v;
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v) return needsValue(arg);
            // An empty string is a value as far as value() can tell, so it needs its own check.
            if (!*v) return engine::Fail("--screenshot needs the name of the PNG file to write");
            o.screenshot = v;
        } else if (arg == "--frames") {
            const char* v = value();
            if (!v) return needsValue(arg);
            // 0 is refused because in Options it means running until closed, which is what leaving
            // the flag out gives.
            if (!parseCount(v, 1, 100000000, o.frames))
                return engine::Fail("--frames needs a whole number of frames, 1 or more, not '" +
                                    std::string(v) + "'");
        } else if (arg == "--width" || arg == "--height") {
            const char* v = value();
            if (!v) return needsValue(arg);
            long pixels = 0;
            // Both flags share one check and differ only in the field they fill. The limits also
            // make the narrowing from long to int lossless: 16384 fits, and 319 or 16385 never
            // gets that far.
            if (!parseCount(v, 320, 16384, pixels))
                return engine::Fail(std::string(arg) +
                                    " needs a size in pixels between 320 and 16384, not '" + v + "'");
            (arg == "--width" ? o.width : o.height) = int(pixels);
        } else if (arg == "--quality") {
            const char* v = value();
            if (!v) return needsValue(arg);
            // An unknown name leaves the optional empty, which would otherwise read as the flag
            // not being given, so it has to fail here.
            o.quality = engine::ParseGraphicsQuality(v);
            if (!o.quality)
                return engine::Fail("--quality needs auto, high or low, not '" + std::string(v) + "'");
        } else if (arg == "--developer") {
            o.developer = true;
        } else if (arg == "--frame-stats") {
            o.frameStats = true;
        } else if (arg == "--fullscreen" || arg == "--windowed") {
            // Two flags set one optional: true for --fullscreen, false for --windowed. Left empty,
            // it lets the saved window settings decide.
            o.fullscreen = arg == "--fullscreen";
        } else {
            // There are no positional arguments, so a stray file name ends up here too.
            return engine::Fail("unknown option " + std::string(arg));
        }
    }
    // Checked after the loop so that "--screenshot a.png --headless" is caught as well as the
    // reverse. With both window options given, the message names --screenshot.
    if (o.headless && (o.screenshot || o.frameStats))
        return engine::Fail(std::string(o.screenshot ? "--screenshot" : "--frame-stats") +
                            " needs a window; in a headless run there is nothing drawn");
    return o;
}
