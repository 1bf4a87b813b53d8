/*
 * Turns elapsed time into frames pulled from the mixer and thrown away, so that sound runs its
 * course without a device.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NullAudioOutput::Advance(double seconds) {
    if (!mixer_ || seconds <= 0) return;
    owed_ += seconds * Mixer::kSampleRate;
    constexpr int kChunk = 1024;
    buffer_.resize(std::size_t(kChunk) * Mixer::kChannels);
    while (owed_ >= 1.0) {
        // With 2500.4 frames owed, the loop pulls 1024, 1024 and 452, and carries 0.4 over to the
        // next call.
        const int frames = int(std::min(owed_, double(kChunk)));
        mixer_->Mix(buffer_.data(), frames);
        owed_ -= frames;
    }
}

} // namespace engine
