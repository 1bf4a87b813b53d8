/*
 * Follows the video network through a recording listener: initialization, the loading of its two
 * placements, showing, and the result each ending gives. Every shown video yields a start and
 * later a finish, and its placement is not ready again until it has reloaded. Calls without a name
 * are about the placement video. Errors reach the listener as messages, in the order of the calls
 * that caused them.
 */
#include "tests/engine/ads/ad_test_world.h"

#include <gtest/gtest.h>

namespace {

struct VideoNetworkTest : ::testing::Test {
    AdTestWorld t;
    VideoRecorder listener;
    engine::VideoAdNetwork& video = t.ads.video();

    void SetUp() override { video.AddListener(&listener); }
    // The listener is destroyed before the world that holds the network, so it is taken off first
    // and the network is not left with a dangling pointer.
    void TearDown() override { video.RemoveListener(&listener); }

    void initializeAndLoad() {
        video.Initialize("3718452", false);
        t.seconds(1);
        // Drops the two ready lines, so tests that start from here see just their own events.
        listener.take();
    }
};

TEST_F(VideoNetworkTest, BothPlacementsBecomeReadyOneSecondAfterInitialization) {
    video.Initialize("3718452", false);
    EXPECT_FALSE(video.IsReady());
    t.frames(29);
    EXPECT_TRUE(listener.heard.empty());
    t.frames(1);
    // The order is part of the check: the rewarded placement reports first.
    EXPECT_EQ(listener.take(), (Lines{"ready rewardedVideo", "ready video"}));
    EXPECT_TRUE(video.IsReady());
    EXPECT_TRUE(video.IsReady("rewardedVideo"));
    // Asking about an unknown placement gives false, whereas showing one is an error.
    EXPECT_FALSE(video.IsReady("banner"));
}

TEST_F(VideoNetworkTest, AGameIdentifierThatIsNotANumberLeavesTheNetworkDown) {
    video.Initialize("37-18", false);
    t.seconds(2);
    EXPECT_EQ(listener.take(),
              Lines{"error Initialization failed: the game identifier '37-18' is not a number"});
    EXPECT_FALSE(video.isInitialized());
    // The failed initialization leaves Show harmless: it puts nothing on screen and reports an
    // error on the next frame.
    video.Show();
    t.frames(1);
    EXPECT_EQ(listener.take(), Lines{"error The video network is not initialized"});
    EXPECT_FALSE(t.ads.showing());
}

struct VideoEnding {
    const char* name;
    // A function object rather than a member pointer, because failing an ad needs a message while
    // the other endings take no argument.
    std::function<void(engine::AdNetworks&)> act;
    Lines heard;
};

TEST_F(VideoNetworkTest, HowAShownVideoEndsIsItsResult) {
    // Closing early counts as skipped, and a breakdown sends its error first and still a finish,
    // so a listener waiting for the finish is not left hanging.
    const VideoEnding cases[] = {
        {"watched", [](engine::AdNetworks& a) { a.PlayerWatches(); }, {"finish video finished"}},
        {"skipped", [](engine::AdNetworks& a) { a.PlayerSkips(); }, {"finish video skipped"}},
        {"closed early", [](engine::AdNetworks& a) { a.PlayerCloses(); }, {"finish video skipped"}},
        {"broke",
         [](engine::AdNetworks& a) { a.FailShownAd("decoder stalled"); },
         {"error decoder stalled", "finish video failed"}},
    };
    initializeAndLoad();
    for (const VideoEnding& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round needs the placement loaded again, which the wait at the end of the round
        // before provides.
        ASSERT_TRUE(video.IsReady());
        video.Show();
        EXPECT_EQ(t.ads.showing(), engine::FullScreenAdKind::videoInterstitial);
        EXPECT_FALSE(video.IsReady()) << "the placement is on screen";
        t.frames(1);
        EXPECT_EQ(listener.take(), Lines{"start video"});
        c.act(t.ads);
        EXPECT_EQ(listener.take(), c.heard);
        EXPECT_FALSE(t.ads.showing());
        t.seconds(1); // the placement loads again
        EXPECT_EQ(listener.take(), Lines{"ready video"});
    }
}

TEST_F(VideoNetworkTest, ClosingAVideoAfterItsCountdownCountsAsFinished) {
    initializeAndLoad();
    video.Show("rewardedVideo");
    EXPECT_EQ(t.ads.showing(), engine::FullScreenAdKind::videoRewarded);
    // Goes past the 15 second countdown. The same PlayerCloses gives skipped before that point and
    // finished after it.
    t.seconds(15.1);
    listener.take();
    t.ads.PlayerCloses();
    EXPECT_EQ(listener.take(), Lines{"finish rewardedVideo finished"});
}

TEST_F(VideoNetworkTest, WithoutFillAPlacementIsTriedAgainTenSecondsLater) {
    t.ads.SetVideoFills(false);
    video.Initialize("3718452", false);
    t.seconds(1);
    EXPECT_EQ(listener.take(),
              (Lines{"error No fill for placement 'rewardedVideo'", "error No fill for placement 'video'"}));
    t.ads.SetVideoFills(true);
    // The first try failed at about 1 second, so the next is due near 11: at 10.9 the placement is
    // still not ready, and at 11.1 it is.
    t.seconds(9.9);
    EXPECT_FALSE(video.IsReady());
    t.seconds(0.2);
    EXPECT_TRUE(video.IsReady());
}

TEST_F(VideoNetworkTest, OnlyOneAdIsOnScreenAtATime) {
    initializeAndLoad();
    video.Show();
    // Both refusals are answered on the same frame as the start and leave the running video alone;
    // the rewarded placement stays loaded for later.
    video.Show("rewardedVideo");
    video.Show("menu");
    t.frames(1);
    EXPECT_EQ(listener.take(), (Lines{"start video", "error Another ad is already on screen.",
                                      "error Placement 'menu' does not exist"}));
    EXPECT_EQ(t.ads.showing(), engine::FullScreenAdKind::videoInterstitial);
    EXPECT_TRUE(video.IsReady("rewardedVideo"));
}

TEST_F(VideoNetworkTest, ARemovedListenerHearsNothingMore) {
    // TearDown removes the same listener again, so removing one that is no longer there has to be
    // accepted.
    video.RemoveListener(&listener);
    video.Initialize("3718452", false);
    t.seconds(1);
    EXPECT_TRUE(listener.heard.empty());
}

} // namespace
