#pragma once

namespace engine {

// The clocks of one world. Scaled time follows the time scale (dialogs pause the game with it);
// unscaled time follows frames regardless of it; real time is the wall clock (or, headless, the
// virtual clock, which advances exactly one frame duration per frame).
struct Time {
    // The pace the game's rules are written for: 30 frames a second.
    static constexpr int kGameFrameRate = 30;
    static constexpr float kGameFrame = 1.0f / float(kGameFrameRate);

    double time = 0;         // scaled seconds since the world started
    float deltaTime = 0;     // scaled duration of the current frame
    double unscaledTime = 0; // unscaled seconds since the world started
    float unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    int targetFrameRate = kGameFrameRate;
    float fixedDeltaTime = 1.0f / 60.0f; // physics step, in scaled seconds
    long frameCount = 0;
    // The game is covered, as a phone's app sent to the background by a full-screen ad: only the wall
    // clock runs and only the systems that serve the cover (the ads) are updated, so physics,
    // countdowns, routines and scheduled calls stand still and go on where they were once it ends.
    bool suspended = false;

    float frameDuration() const { return targetFrameRate > 0 ? 1.0f / float(targetFrameRate) : kGameFrame; }
};

} // namespace engine
