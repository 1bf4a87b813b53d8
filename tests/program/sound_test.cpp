// What a player hears, recorded by SDL's disk audio driver from the real program in its window.
#include "tests/program/program_run.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

using program_test::Output;
using test_support::ShellQuoted;

// The recording: interleaved stereo 32-bit float frames at 44.1 kHz (what the game asks of the device).
struct Recording {
    std::vector<float> samples;
    double seconds() const { return double(samples.size()) / 2 / 44100; }
    // The loudness (root mean square) of [from, to) seconds.
    float Rms(double from, double to) const {
        const auto begin = std::size_t(std::max(0.0, from) * 44100) * 2;
        const auto end = std::min(samples.size(), std::size_t(to * 44100) * 2);
        double sum = 0;
        for (std::size_t i = begin; i < end; ++i)
            sum += double(samples[i]) * samples[i];
        return end > begin ? float(std::sqrt(sum / double(end - begin))) : 0.0f;
    }
    // The loudest 50 ms stretch of [from, to).
    float Loudest(double from, double to) const {
        float loudest = 0;
        for (double t = from; t + 0.05 <= to; t += 0.025)
            loudest = std::max(loudest, Rms(t, t + 0.05));
        return loudest;
    }
    // When the first 50 ms stretch that is not silent starts; -1 for none.
    double FirstSound() const {
        for (double t = 0; t + 0.05 <= seconds(); t += 0.025)
            if (Rms(t, t + 0.05) > 1e-3f) return t;
        return -1;
    }
    // The share of 100 ms stretches in [from, to) that are not silent.
    float SoundingShare(double from, double to) const {
        int sounding = 0, all = 0;
        for (double t = from; t + 0.1 <= to; t += 0.1, ++all)
            sounding += Rms(t, t + 0.1) > 1e-3f;
        return all ? float(sounding) / float(all) : 0.0f;
    }
};

class Sound : public program_test::ProgramRun {
  protected:
    Recording Record(const std::string& script, const std::string& alongside = "") {
        const auto file = folder() / "sound.raw";
        const Output run = RunProgram(
            script, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + ShellQuoted(file.string()), "", alongside);
        EXPECT_EQ(run.status, 0) << run.text;
        std::ifstream in(file, std::ios::binary);
        Recording r;
        float sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
            r.samples.push_back(sample);
        return r;
    }
};

const char* const kDriving = "set Game_Manager.missionNumber 1\n"
                             "load MainScene\n"
                             "frames 4\n"
                             "call Message_Dialog.ClosePanel\n"
                             "seconds 3\n";

TEST_F(Sound, ATransportMissionSoundsItsVehicleAndMasterVolumeZeroIsSilence) {
    const Recording heard = Record(kDriving);
    ASSERT_GT(heard.seconds(), 2.5);
    const double end = heard.seconds();
    EXPECT_GT(heard.Rms(end - 2, end), 0.005f) << "the truck's engine is heard";
    EXPECT_GT(heard.SoundingShare(end - 2, end), 0.9f) << "all the time, not in bursts";

    std::ofstream(folder() / "settings.json") << R"({ "masterVolume": 0 })";
    const Recording muted = Record(kDriving);
    ASSERT_GT(muted.seconds(), 2.5);
    EXPECT_EQ(muted.Rms(0, muted.seconds()), 0.0f);
}

// The player switches to another window for a while: the game goes quiet, and is heard again when
// they come back.
TEST_F(Sound, TheGameGoesQuietWhileItsWindowIsInTheBackgroundAndComesBack) {
    const auto away = folder() / "away.png", back = folder() / "back.png";
    const Recording r =
        Record(std::string(kDriving) + "screenshot " + away.string() + "\nframes 1\nseconds 2\n" +
                   "screenshot " + back.string() + "\nframes 1\nseconds 2\n",
               std::string(program_test::kFindWindow) + program_test::kFocusGame + program_test::Once(away) +
                   program_test::kFocusAway + program_test::Once(back) + program_test::kFocusGame);
    ASSERT_GT(r.seconds(), 7.0);
    // The longest silence once the truck is heard: the time away (as long as the machine takes to
    // play the script's two seconds).
    const double heard = r.FirstSound();
    ASSERT_GE(heard, 0.0);
    std::string profile; // what was heard, for a failure: one mark a tenth of a second
    double longest = 0, quietFrom = 0, quietTo = 0;
    for (double t = heard; t + 0.1 <= r.seconds(); t += 0.1) {
        profile += r.Rms(t, t + 0.1) == 0.0f ? '_' : '#';
        double end = t;
        while (end + 0.1 <= r.seconds() && r.Rms(end, end + 0.1) == 0.0f)
            end += 0.1;
        if (end - t > longest) longest = end - t, quietFrom = t, quietTo = end;
    }
    EXPECT_GT(longest, 1.0) << "quiet while another window has the focus: " << profile;
    EXPECT_GT(quietFrom - heard, 1.5) << "after a while of driving: " << profile;
    EXPECT_GT(r.seconds() - quietTo, 1.0) << profile;
    EXPECT_GT(r.SoundingShare(quietTo, r.seconds()), 0.9f) << "heard again when it comes back: " << profile;
    EXPECT_GT(r.SoundingShare(heard, quietFrom), 0.9f) << profile;
}

TEST_F(Sound, APressedMenuButtonClicks) {
    const Recording r = Record("load garage_scene\n"
                               "deactivate LoadingOverlay\n"
                               "seconds 1\n"
                               "press PlayButton\n"
                               "seconds 1\n");
    const double first = r.FirstSound();
    ASSERT_GE(first, 0.0) << "nothing was heard in " << r.seconds() << " s";
    EXPECT_GT(first, 1.0) << "quiet until the press, a second after the menu showed";
    EXPECT_GT(r.Loudest(first, first + 0.3), 0.01f) << "the click";
}

} // namespace
