// The remote switches through the start-up scene: the dependency check, the fetch, activation and
// the log lines of each way a fetch ends.
#include "tests/game/services/services_world.h"

namespace {

using engine::LogLevel;

// Loads the start-up scene and plays the remote service by hand: the scene starts a fetch itself,
// and the test decides through w.remote whether it succeeds, is throttled or fails. Nothing
// reaches the component until frames run, one for the end of the fetch and another for the
// activation that publishes the values. They land in static members, ModeUnlock from
// "LockAllMissions" and CompleteScreen from "NextScreen", which are unset before the first
// activation and keep their values when a later fetch goes wrong.
TEST(CloudInitialize, WithoutTheServiceLogsTheStatusAndLeavesTheSwitchesUnset) {
    ServicesWorld w(engine::DependencyStatus::UnavailableMissing);
    w.Load("Startup");
    w.Frames(3);
    auto* cloud = w.world.FindFirst<CloudInitialize>();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->dependencyStatus, engine::DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(w.Logged(LogLevel::error,
                         "Could not resolve all remote configuration dependencies: UnavailableMissing"));
    EXPECT_EQ(w.remote->waitingFetches(), 0u) << "no fetch without the service";
    EXPECT_FALSE(CloudInitialize::ModeUnlock);
    EXPECT_FALSE(CloudInitialize::CompleteScreen);
}

TEST(CloudInitialize, PublishesTheFetchedValuesOnceActiveAndOnlyExactlyOneIsOn) {
    const std::pair<const char*, bool> values[] = {
        {"1", true}, {"true", false}, {" 1", false}, {"", false}, {"0", false}};
    // Each value gets a world of its own, and the switches must be unset again at the start of
    // each pass. An empty string is a published value, so the switch is set but off.
    for (auto [value, on] : values) {
        SCOPED_TRACE(value);
        ServicesWorld w;
        w.Load("Startup");
        w.Frames(1);
        EXPECT_EQ(w.world.FindFirst<CloudInitialize>()->dependencyStatus,
                  engine::DependencyStatus::Available);
        ASSERT_EQ(w.remote->waitingFetches(), 1u);
        ASSERT_TRUE(w.remote->Succeed({{"LockAllMissions", value}, {"NextScreen", value}}));
        EXPECT_FALSE(CloudInitialize::ModeUnlock) << "delivered on the main thread, at a frame";
        w.Frames(2); // the fetch's completion, then the activation's
        // Stops the test here if nothing was published, since the next line dereferences the
        // value.
        ASSERT_TRUE(CloudInitialize::ModeUnlock);
        EXPECT_EQ(*CloudInitialize::ModeUnlock, value);
        EXPECT_EQ(CloudInitialize::IsOn(CloudInitialize::ModeUnlock), on);
        EXPECT_EQ(CloudInitialize::IsOn(CloudInitialize::CompleteScreen), on);
    }
}

TEST(CloudInitialize, ALaterFetchShowsItsOwnValuesNotThePreviousOnes) {
    ServicesWorld w;
    w.Load("Startup");
    w.Frames(1);
    w.remote->Succeed({{"NextScreen", "0"}});
    w.Frames(2);
    ASSERT_EQ(CloudInitialize::CompleteScreen, "0");
    w.Seconds(1.2); // on to the menu: the component lives on
    ASSERT_EQ(w.world.activeSceneName(), "garage_scene");
    auto* cloud = w.world.FindFirst<CloudInitialize>();
    ASSERT_NE(cloud, nullptr);
    // The scene's own fetch is finished, so a second one has to be asked for by hand.
    cloud->FetchCloud();
    w.remote->Succeed({{"NextScreen", "1"}});
    w.Frames(2);
    EXPECT_EQ(CloudInitialize::CompleteScreen, "1");
    EXPECT_EQ(CloudInitialize::ModeUnlock, "") << "a key the server no longer sends reads empty";
}

TEST(CloudInitialize, LogsThrottledFailedAndPendingFetchesAndKeepsThePreviousValues) {
    ServicesWorld w;
    w.Load("Startup");
    w.Frames(1);
    // Publishes "1" first, so that the last line can tell a kept value from one that was never
    // set.
    w.remote->Succeed({{"NextScreen", "1"}});
    w.Frames(2);
    auto* cloud = w.world.FindFirst<CloudInitialize>();

    cloud->FetchCloud();
    // 2 January 2027 plus three hours, which the log must print as 2027-01-02 03:00:00 UTC.
    w.remote->Throttle(std::chrono::sys_days{std::chrono::year{2027} / 1 / 2} + std::chrono::hours{3});
    w.Frames(1);
    EXPECT_TRUE(w.Logged(LogLevel::debug, "Fetch throttled until 2027-01-02 03:00:00 UTC"));

    cloud->FetchCloud();
    w.remote->Fail();
    w.Frames(1);
    EXPECT_TRUE(w.Logged(LogLevel::debug, "Fetch failed for unknown reason"));

    cloud->FetchCloud();
    // No frame runs between the two calls, so the second is sure to find the first unfinished.
    cloud->FetchCloud(); // the first is still under way
    w.Frames(1);
    EXPECT_TRUE(w.Logged(LogLevel::debug, "Latest Fetch call still pending."));
    EXPECT_EQ(CloudInitialize::CompleteScreen, "1");
}

TEST(CloudInitialize, IsMadeOncePerRunAndTheAnalyticsFacadeWithIt) {
    ServicesWorld w;
    w.Load("Startup");
    // The second load brings the scene's objects again; counting over all objects shows that no
    // second component stays, and the single waiting fetch that none was started for it.
    w.Load("Startup");
    int made = 0;
    w.world.ForEachObject(
        [&](engine::SceneObject& o) { made += o.GetComponent<CloudInitialize>() != nullptr; });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(w.remote->waitingFetches(), 1u);
    ASSERT_NE(IFAnalytics::Instance, nullptr);
    IFAnalytics::Instance->LevelStartEvent("3"); // does nothing, and says nothing
}

} // namespace
