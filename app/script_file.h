#pragma once

#include "engine/console/console.h"

#include <filesystem>

// Runs the script named by --script on `console`: a regular file under the input cap, or "-" for
// standard input, read as it comes under the same cap. A script that cannot be read (a folder, a
// device, too large) is an error: it says so and gives exit status 2.
int RunScriptFile(engine::Console& console, const std::filesystem::path& script);
