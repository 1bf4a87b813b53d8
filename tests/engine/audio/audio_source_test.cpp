/*
 * Drives an audio source through a real world and mixer and checks what is heard by counting
 * voices and pulling single samples. Clips of constant value make each expected sample a plain sum
 * of value times volume. World frames move playback time on, while pulling a sample shows the mix
 * at that moment, so changed source settings are given a frame before they are measured. The last
 * test uses a mixer without a world to check how loud sums are limited.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/game_frame.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

// A plain test tone, so expected sample values are easy to state.
AudioClipPtr constantClip(const char* name, float value, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = Mixer::kSampleRate;
    clip->samples.assign(std::size_t(seconds * Mixer::kSampleRate), value);
    return clip;
}

// The members build on each other in declaration order: the object needs the world, the source
// needs the object, and the mixer is a reference to the one the world's audio owns. Reordering
// them would use members that aren't built yet.
struct Speaker {
    World world;
    SceneObject* object = world.CreateObject("Speaker");
    AudioSource* source = object->AddComponent<AudioSource>();
    Mixer& mixer = AudioOf(world).mixer();

    // Three frames make 0.1 s, so each one is 1/30 s; the times noted in the tests follow from
    // that.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(kFrame);
    }
    // The next stereo frame the mixer produces (left channel).
    float NextSample() {
        // One stereo frame is two floats, left then right. Each call takes a frame out of the
        // mixer, so two calls give neighbouring samples, not the same one twice.
        float frame[2];
        mixer.Mix(frame, 1);
        return frame[0];
    }
};

TEST(AudioSource, OneShotsOverlapAndNothingCutsThem) {
    Speaker s;
    AudioClipPtr a = constantClip("a", 0.1f, 0.5), b = constantClip("b", 0.2f, 0.5),
                 loop = constantClip("c", 0.05f, 0.5);
    s.source->PlayOneShot(a);
    s.Frames(3); // 0.1 s in
    s.source->PlayOneShot(b);
    s.source->PlayOneShot(a, 0.5f);
    s.source->clip = loop;
    s.source->loop = true;
    s.source->Play();
    s.source
        ->Play(); // a second Play restarts the clip; it does not stack up and does not touch the one-shots

    // The voices are a, b, a at half volume and the loop. They add up to 0.1 + 0.2 + 0.05 + 0.05 =
    // 0.4, well under full scale, so limiting doesn't blur the sum.
    EXPECT_EQ(s.mixer.voiceCount(), 4u);
    EXPECT_NEAR(s.NextSample(), 0.1f + 0.2f + 0.05f + 0.05f, 1e-6f) << "every voice is heard at once";
    EXPECT_TRUE(s.source->isPlaying());

    s.Frames(12); // 0.5 s: the first one-shot has played out, the others are still on
    EXPECT_EQ(s.mixer.voiceCount(), 3u);
    // 21 frames make 0.7 s, past the 0.6 s at which the two one-shots started at 0.1 s run out.
    s.Frames(6);
    EXPECT_EQ(s.mixer.voiceCount(), 1u) << "only the looping clip is left";
    EXPECT_TRUE(s.source->isPlaying());

    s.source->PlayOneShot(b);
    s.source->Stop();
    EXPECT_EQ(s.mixer.voiceCount(), 0u) << "Stop silences the source, one-shots included";
    EXPECT_FALSE(s.source->isPlaying());

    // The history keeps requests, not voices: both Play calls are listed though one voice was
    // left, clips that ran out by themselves add nothing, and Stop adds one entry without a clip
    // name however many voices it ends.
    std::vector<std::string> heard;
    for (const PlayRecord& r : s.mixer.history())
        heard.push_back((r.kind == PlayRecord::Kind::oneShot ? "oneShot "
                         : r.kind == PlayRecord::Kind::play  ? "play "
                                                             : "stop") +
                        r.clip);
    EXPECT_EQ(heard, (std::vector<std::string>{"oneShot a", "oneShot b", "oneShot a", "play c", "play c",
                                               "oneShot b", "stop"}));
}

TEST(AudioSource, AClipEndsWhenItWouldHaveBeenHeardToItsEnd) {
    Speaker s;
    s.source->clip = constantClip("beep", 0.1f, 0.15);
    s.source->Play();
    s.Frames(4); // 0.133 s
    EXPECT_TRUE(s.source->isPlaying());
    s.Frames(1); // 0.167 s
    EXPECT_FALSE(s.source->isPlaying());

    // At double pitch the 0.15 s clip lasts 0.075 s, which falls between two frames (0.067 s) and
    // three (0.1 s).
    s.source->pitch = 2; // twice the rate: half the time
    s.source->Play();
    s.Frames(2);
    EXPECT_TRUE(s.source->isPlaying());
    s.Frames(1);
    EXPECT_FALSE(s.source->isPlaying());
}

TEST(AudioSource, AnInactiveSourcePlaysNothingAndGoingInactiveStopsIt) {
    Speaker s;
    LogCapture log;
    s.source->clip = constantClip("hum", 0.1f, 1.0);
    s.source->loop = true;
    s.source->Play();
    s.source->PlayOneShot(constantClip("ding", 0.1f, 1.0));
    // Both the looping clip and the one-shot have most of a second left, so only the deactivation
    // can have ended them.
    s.object->SetActive(false);
    EXPECT_EQ(s.mixer.voiceCount(), 0u);
    EXPECT_FALSE(s.source->isPlaying());

    s.source->Play();
    s.source->PlayOneShot(constantClip("ding", 0.1f, 1.0));
    EXPECT_EQ(s.mixer.voiceCount(), 0u);
    EXPECT_TRUE(log.contains(LogLevel::warning, "cannot play while inactive"));
}

TEST(AudioSource, VolumeChangesReachAPlayingClipAndTheListenerVolumeScalesEverything) {
    Speaker s;
    s.source->clip = constantClip("hum", 0.5f, 2.0);
    s.source->loop = true;
    s.source->Play();
    // Set after Play on purpose: the frame carries the new volume to the voice already playing,
    // 0.5 * 0.5 = 0.25.
    s.source->volume = 0.5f;
    s.Frames(1);
    EXPECT_NEAR(s.NextSample(), 0.25f, 1e-6f);

    // Unlike the source's own volume, the listener volume shows in the very next sample without a
    // frame in between.
    AudioOf(s.world).SetListenerVolume(0);
    EXPECT_EQ(s.NextSample(), 0.0f) << "the pause dialog mutes all sound";
    AudioOf(s.world).SetListenerVolume(4);
    EXPECT_EQ(AudioOf(s.world).listenerVolume(), 1.0f) << "kept within 0..1";
    AudioOf(s.world).SetListenerVolume(1);
    // The one-shot is scaled by the source volume as well, 0.1 * 0.5 = 0.05, which is the second
    // part of the sum checked after unmuting.
    s.source->PlayOneShot(constantClip("ding", 0.1f, 1.0));
    s.source->mute = true;
    s.Frames(1);
    EXPECT_EQ(s.NextSample(), 0.0f) << "mute silences one-shots as well";
    s.source->mute = false;
    s.Frames(1);
    EXPECT_NEAR(s.NextSample(), 0.25f + 0.05f, 1e-6f) << "and unmuting brings both back";
}

TEST(Mixer, LoudOverlapsAreBentSmoothlyUpToFullScale) {
    Mixer mixer;
    AudioClipPtr loud = constantClip("loud", 0.8f, 0.1);
    AudioClipPtr quiet = constantClip("quiet", 0.3f, 0.1);
    float out[2];
    mixer.Start(nullptr, "test", quiet, 1, 1, false, true);
    mixer.Mix(out, 1);
    EXPECT_FLOAT_EQ(out[0], 0.3f) << "a single cue passes untouched";

    // The raw sum of 1.1 must come out between 0.9 and 1, so the limiter eases towards full scale
    // instead of cutting off at it.
    mixer.Start(nullptr, "test", loud, 1, 1, false, true); // 0.3 + 0.8: just over full scale
    mixer.Mix(out, 1);
    EXPECT_LT(out[0], 1.0f);
    EXPECT_GT(out[0], 0.9f) << "bent, not flattened";

    // Seven loud voices and the quiet one add up to 7 * 0.8 + 0.3 = 5.9. The output must stay
    // within 1 while the recorded peak still shows more than 4.
    for (int i = 0; i < 6; ++i)
        mixer.Start(nullptr, "test", loud, 1, 1, false, true);
    std::vector<float> block(2 * 256);
    mixer.Mix(block.data(), 256);
    for (float v : block)
        EXPECT_LE(std::fabs(v), 1.0f);
    EXPECT_GT(mixer.peak(), 4.0f) << "the peak before limiting is kept for diagnosis";
}

} // namespace
} // namespace engine
