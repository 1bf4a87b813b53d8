/*
 * Runs a mixer on SDL's own audio thread and checks from outside, through the mixer's clock, that
 * sound is pulled while the mixer is attached and no longer after it is detached.
 */
#include "engine/audio/mixer.h"
#include "engine/audio/sdl_audio_output.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace engine {
namespace {

// SDL's dummy driver runs the real device thread and callback without a sound card.
TEST(SdlAudioOutput, TheDeviceThreadPullsTheMixerUntilDetached) {
    // SDL picks its driver when audio starts up, so this has to come before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Declared before the output, so the output is destroyed first and the mixer outlives it.
    Mixer mixer;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->samples.assign(Mixer::kSampleRate * 10, 0.1f);
    mixer.Start(nullptr, "test", clip, 1, 1, true, false);

    SdlAudioOutput output;
    std::string error;
    ASSERT_TRUE(output.Open(error)) << error;
    output.Attach(mixer);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.clock() < 0.05 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(mixer.clock(), 0.05) << "the device callback mixes sound";

    output.Detach();
    const double detachedAt = mixer.clock();
    // Long enough for a device thread that was still pulling to move the clock on.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(mixer.clock(), detachedAt) << "a detached mixer is no longer touched by the audio thread";
}

} // namespace
} // namespace engine
