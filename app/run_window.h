#pragma once

#include "app/options.h"

// Runs the game in its window: the start scene (or a console script, drawn as it runs), frames paced
// at the world's target frame rate, screenshots and frame statistics as the options ask.
int RunWindow(const Options& options);
