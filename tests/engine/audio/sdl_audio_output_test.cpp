#include "engine/audio/mixer.h"
#include "engine/audio/sdl_audio_output.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace engine {
namespace {

// Waits (five seconds at most) until the audio thread has mixed `seconds` of `mixer`'s sound.
bool mixedFor(const Mixer& mixer, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.clock() < seconds && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return mixer.clock() >= seconds;
}

void playTone(Mixer& mixer, const std::shared_ptr<AudioClip>& clip) {
    mixer.Start(nullptr, "test", clip, 1, 1, true, false);
}

// SDL's dummy driver runs the real device thread and callback without a sound card.
TEST(SdlAudioOutput, TheDeviceThreadPullsTheMixerUntilDetached) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->samples.assign(Mixer::kSampleRate * 10, 0.1f);
    Mixer mixer;
    playTone(mixer, clip);

    SdlAudioOutput output;
    const engine::Result<> opened = output.Open();
    ASSERT_TRUE(opened.ok()) << opened.error();
    output.Attach(mixer);
    EXPECT_TRUE(mixedFor(mixer, 0.05)) << "the device callback mixes sound";

    output.Detach();
    const double detachedAt = mixer.clock();
    // Once the thread has mixed a mixer attached after the detach, it has had its calls in which it
    // could have touched the first one.
    Mixer next;
    playTone(next, clip);
    output.Attach(next);
    ASSERT_TRUE(mixedFor(next, 0.05));
    EXPECT_EQ(mixer.clock(), detachedAt) << "a detached mixer is no longer touched by the audio thread";
    output.Detach();
}

} // namespace
} // namespace engine
