#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Command-line options of the towline program.
struct Options {
    bool headless = false;
    std::optional<std::string> script; // a file, or "-" for standard input
    std::filesystem::path dataDir;
    std::filesystem::path configFile;
    bool help = false;
};

// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::filesystem::path DefaultDataDir();
const char* Usage();
