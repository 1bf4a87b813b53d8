/*
 * Checks the samples of the named built-in clips against limits on loudness, length and
 * smoothness, so a badly made sound fails here before anyone hears it. One-shot cues must begin
 * and end near silence, while looping sounds are judged by the jump from their last sample back to
 * their first. The last test covers how clip names are read into fields and written back as text.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

// The largest step between neighbouring samples, a measure of how smooth the sound is.
float largestStep(const std::vector<float>& s) {
    // Fewer than two samples have no neighbours, so the result is then 0.
    float step = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

TEST(ClipLibrary, EveryCueIsAudibleShortAndCleanAtItsEnds) {
    const char* oneShots[] = {"click",       "next",         "back",           "general",    "success",
                              "dialog_open", "dialog_close", "countdown_beep", "checkpoint", "coupling",
                              "crash",       "typing",       "fuel_refill",    "voice_male", "voice_female"};
    for (const char* name : oneShots) {
        AudioClipPtr clip = ClipLibrary::Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.02) << name;
        EXPECT_LT(clip->length(), 1.5) << name << ": cues are short";
        float peak = 0;
        for (float s : clip->samples)
            peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.3f) << name << " is too quiet";
        EXPECT_LE(peak, 0.8f) << name << " leaves no headroom for overlapping cues";
        // A clip that starts or stops away from zero makes the output jump, and the ear hears that
        // jump as a click.
        EXPECT_NEAR(clip->samples.front(), 0.0f, 1e-3f) << name << " starts with a click";
        EXPECT_NEAR(clip->samples.back(), 0.0f, 1e-3f) << name << " ends with a click";
    }
}

TEST(ClipLibrary, LoopingSoundsJoinWithoutASeam) {
    for (const char* name : {"engine_hum", "rotor"}) {
        AudioClipPtr clip = ClipLibrary::Find(name);
        ASSERT_TRUE(clip) << name;
        const std::vector<float>& s = clip->samples;
        // In a loop the first sample follows the last, so this jump counts as one more step of the
        // sound. The limit leaves one percent for rounding: a largest inner step of 0.05 allows a
        // seam of 0.0505.
        const float seam = std::fabs(s.front() - s.back());
        EXPECT_LE(seam, largestStep(s) * 1.01f) << name
                                                << ": the jump from the end to the start is no larger "
                                                   "than any step inside the sound";
    }
}

TEST(ClipLibrary, UnknownNamesAreRefusedInFields) {
    EXPECT_EQ(ClipLibrary::Find("no_such_clip"), nullptr);
    AudioClipPtr clip = ClipLibrary::Find("click");
    const Result<> refused = TextCodec<AudioClipPtr>::Parse("clik", clip, {});
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find("clik"), std::string::npos);
    // This compares pointers, so it also relies on Find handing out the same clip each time it is
    // asked for a name.
    EXPECT_EQ(clip, ClipLibrary::Find("click")) << "a refused name leaves the field alone";
    // "none" is the text for an empty field, so it is accepted although it names no clip.
    EXPECT_TRUE(TextCodec<AudioClipPtr>::Parse("none", clip, {}));
    EXPECT_EQ(TextCodec<AudioClipPtr>::Format(clip), "none");
}

} // namespace
} // namespace engine
