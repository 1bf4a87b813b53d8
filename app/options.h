#pragma once

#include "app/folders.h"
#include "engine/core/log.h"
#include "engine/core/result.h"
#include "engine/window/graphics_quality.h"

#include <filesystem>
#include <optional>
#include <string>

// Command-line options of the towline program.
struct Options {
    bool headless = false;
    std::optional<std::string> script; // a file, or "-" for standard input
    Folders folders;                   // what the game writes, by kind; --data-dir puts it all in one folder
    std::filesystem::path configFile;  // empty: config.json of the content folder
    std::optional<std::filesystem::path> contentDir; // else found beside the program
    bool help = false;
    bool version = false;
    bool listRegistered = false;
    engine::LogLevel logLevel = engine::LogLevel::info; // the lowest level the log file keeps
    bool developer = false;                             // the developer's on-screen tools are drawn

    // Window runs.
    std::string scene = "Startup";         // the first scene loaded (--scene)
    std::optional<std::string> screenshot; // write frame N (--frames, default 2) as a PNG, then exit
    long frames = 0;                       // stop after this many frames; 0: run until closed
    bool frameStats = false;               // print frame times at exit
    std::optional<bool> fullscreen;        // overrides the window settings file
    std::optional<int> width, height;
    std::optional<engine::GraphicsQuality> quality; // overrides the window settings file
};

// Parses argv; a bad command line fails saying what is wrong.
engine::Result<Options> ParseOptions(int argc, char** argv);
const char* Usage();
