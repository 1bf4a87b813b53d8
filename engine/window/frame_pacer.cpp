#include "engine/window/frame_pacer.h"

namespace engine {

double FramePacer::WaitBeforeNextFrame(double now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        started_ = false;
        return 0; // as fast as it goes
    }
    const double period = 1.0 / double(targetFrameRate);
    if (!started_) {
        started_ = true;
        next_ = now + period;
        return period;
    }
    next_ += period;
    if (now - next_ > 3 * period) {
        next_ = now; // too far behind: start afresh from this frame
        return 0.0;
    }
    return next_ > now ? next_ - now : 0.0;
}

int SwapIntervalFor(int refreshHz, int framesPerSecond) {
    const bool whole = refreshHz > 0 && framesPerSecond > 0 && refreshHz % framesPerSecond == 0;
    return whole ? refreshHz / framesPerSecond : 1;
}

} // namespace engine
