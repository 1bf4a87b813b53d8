#pragma once

#include "engine/core/world.h"

#include <string>

// Reads every content file (vehicles, missions, parking levels, depot jobs, languages) before play
// starts. Returns false with one line naming the first problem: a run never goes on with parts of its
// content missing.
bool ReadAllContent(engine::World& world, std::string& error);
