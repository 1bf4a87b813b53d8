#pragma once

namespace engine {

// Keeps frames at a target rate on a clock of seconds. Deadlines advance by whole frame durations so
// the rate holds on average; after a stall longer than a few frames the schedule restarts from now
// instead of rushing to catch up.
class FramePacer {
  public:
    // The seconds to wait before starting the next frame, given the clock now; 0 when it is late.
    // Call once per frame, right after the frame's work.
    double WaitBeforeNextFrame(double now, int targetFrameRate);
    void Reset() { started_ = false; }

  private:
    bool started_ = false;
    double next_ = 0;
};

// The swap interval that shows the game's frames in step with a display refreshing `refreshHz` times a
// second: every N-th refresh where the rate is N times `framesPerSecond` (2 at 60 Hz for 30 frames a
// second), else every refresh, the pacer then picking the frames; also every refresh at an unknown rate.
int SwapIntervalFor(int refreshHz, int framesPerSecond);

} // namespace engine
