#pragma once

#include "engine/core/time.h"

// Tests step the world by the game's own frame, so the frame rate is written once, in engine::Time.
inline constexpr float kFrame = engine::Time::kGameFrame;

// The number of game frames in `seconds`, to the nearest frame.
constexpr int FramesIn(double seconds) { return int(seconds * engine::Time::kGameFrameRate + 0.5); }
