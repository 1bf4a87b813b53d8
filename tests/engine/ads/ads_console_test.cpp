/*
 * Drives the console's ads and net commands as scripts and compares the printed text, or the state
 * they leave in the ad networks and the platform. The fixture ties one console to one world, and
 * the tests mix scripts with direct calls on ads of that same world. Loads are ended by the
 * command rather than by frames, so none of these tests steps the world.
 */
#include "engine/console/console.h"
#include "tests/engine/ads/ad_test_world.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

constexpr const char* kUnit = "4182937465018273/1029384756";

struct AdsConsoleTest : ::testing::Test {
    // The console holds on to the world and the stream, so both are declared before it and outlive
    // it.
    AdTestWorld t;
    std::ostringstream out;
    engine::Console console{t.world, out};

    std::string run(const std::string& script) {
        // Drops what earlier scripts printed, so the result is the output of this script alone.
        out.str("");
        std::istringstream in(script);
        console.Run(in);
        return out.str();
    }
};

TEST_F(AdsConsoleTest, BannersAndShowingReportWhatIsOnScreen) {
    EXPECT_EQ(run("ads banners\nads showing\n"),
              "banner left = none\nbanner right = none\nbanner center = none\nbanner big = none\n"
              "ads showing = none\n");
    // The views are kept in variables because a banner view that nobody holds disappears from its
    // slot.
    auto left = t.ads.primary().CreateBannerView(kUnit, engine::AdSize::Banner, engine::AdPosition::topLeft);
    auto big = t.ads.primary().CreateBannerView(kUnit, engine::AdSize::MediumRectangle,
                                                engine::AdPosition::bottomLeft);
    left->LoadAd({});
    big->LoadAd({});
    // Hiding comes before the load has ended and has to outlast it: afterwards left turns visible
    // while big stays hidden.
    big->Hide();
    EXPECT_EQ(run("ads banners\n"),
              "banner left = hidden\nbanner right = none\nbanner center = none\nbanner big = hidden\n");
    EXPECT_EQ(run("ads loaded\nads banners\n"),
              "banner left = visible\nbanner right = none\nbanner center = none\nbanner big = hidden\n");
}

TEST_F(AdsConsoleTest, FillDecidesHowPendingLoadsEnd) {
    auto ad = t.ads.primary().CreateInterstitialAd(kUnit);
    t.record(*ad);
    ad->LoadAd({});
    // Fill is switched off after LoadAd, yet the load fails, so the setting counts when a load
    // ends and not when it starts.
    run("ads fill primary off\nads loaded\n");
    EXPECT_EQ(t.takeEvents(), Lines{"failed: No fill"});
    ad->LoadAd({});
    // Switching off the video network in the same script shows that the two fill settings are
    // separate.
    run("ads fill primary on\nads fill video off\nads loaded\n");
    EXPECT_EQ(t.takeEvents(), Lines{"loaded"});
    EXPECT_FALSE(t.ads.settings().video.fills);
}

TEST_F(AdsConsoleTest, WatchSkipAndCloseEndTheAdOnScreen) {
    auto ad = t.ads.primary().CreateRewardedAd(kUnit);
    t.record(*ad);
    ad->LoadAd({});
    // The load is ended last, so the three commands before it meet an ad that is still loading and
    // not on screen.
    EXPECT_EQ(run("ads watch\nads skip\nads close\nads loaded\n"), "")
        << "with nothing on screen they do nothing";
    ad->Show();
    // No frame passes between Show and the watch command, so the opening call-back still waiting
    // has to be delivered ahead of the reward and the closing.
    EXPECT_EQ(run("ads showing\nads watch\nads showing\n"), "ads showing = rewarded\nads showing = none\n");
    EXPECT_EQ(t.takeEvents(), (Lines{"loaded", "opening", "earned 1 Coins", "closed"}));
}

TEST_F(AdsConsoleTest, NetSetsWhatThePlatformReports) {
    run("net offline\n");
    EXPECT_FALSE(t.platform.isNetworkReachable());
    run("net online\n");
    EXPECT_TRUE(t.platform.isNetworkReachable());
}

TEST_F(AdsConsoleTest, MalformedCommandsStopTheScriptWithTheUsage) {
    // One line for each way to go wrong: a missing subcommand or argument, an unknown network, a
    // bad value, an extra word, and an unknown command or state.
    const char* bad[] = {"ads", "ads fill banner on", "ads fill video maybe", "ads loaded now", "ads dance",
                         "net", "net sideways"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        AdTestWorld fresh;
        std::ostringstream text;
        engine::Console c(fresh.world, text);
        // The second line is valid and would print, so the absence of its output proves that the
        // script stopped.
        std::istringstream in(std::string(line) + "\nads showing\n");
        EXPECT_EQ(c.Run(in), 2);
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // test for the prefix.
        EXPECT_EQ(text.str().rfind("ERROR line 1: usage: ", 0), 0u) << text.str();
        EXPECT_EQ(text.str().find("ads showing ="), std::string::npos) << "the run stops at the error";
    }
}

} // namespace
