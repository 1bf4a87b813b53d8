#pragma once

#include "app/options.h"

// Runs the game without a window: the developer console reads the script and drives the frames.
int RunHeadless(const Options& options);
