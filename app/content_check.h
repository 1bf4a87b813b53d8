#pragma once

#include "engine/core/result.h"
#include "engine/core/world.h"

#include <string>

// Reads every content file (vehicles, missions, parking levels, depot jobs, languages) before play
// starts. A failure is one line naming the first problem: a run never goes on with parts of its
// content missing.
engine::Result<> ReadAllContent(engine::World& world);
