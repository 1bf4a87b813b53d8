#include "engine/core/time.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/frame_stats.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacer, HoldsTheRateOnAverageAndStartsAfreshAfterAStall) {
    FramePacer pacer;
    const int rate = Time::kGameFrameRate;
    const double period = 1.0 / rate;
    double now = 0;
    auto frame = [&](double work) {
        now += work;
        const double wait = pacer.WaitBeforeNextFrame(now, rate);
        now += wait;
        return wait;
    };
    EXPECT_NEAR(frame(0.0), period, 1e-9);
    // Frame starts fall on whole periods: a 10 ms frame waits out the rest of its slot...
    EXPECT_NEAR(frame(0.010), period - 0.010, 1e-9);
    EXPECT_NEAR(now, 2 * period, 1e-9);
    // ...a 40 ms frame overruns and does not wait, and the next one gets a shorter slot, so the
    // average rate holds.
    EXPECT_EQ(frame(0.040), 0.0);
    frame(0.010);
    EXPECT_NEAR(now, 4 * period, 1e-9);

    // After a stall of a second (a window dragged, a breakpoint) it does not rush to catch up.
    EXPECT_EQ(frame(1.0), 0.0);
    EXPECT_NEAR(frame(0.005), period - 0.005, 1e-9);
    EXPECT_EQ(pacer.WaitBeforeNextFrame(now, 0), 0.0) << "no target: as fast as it goes";
}

// Vertical sync shows the 30 frames a second in step with the monitor where its rate allows.
TEST(SwapInterval, EveryNthRefreshWhereTheRateIsAWholeMultipleElseEveryOne) {
    const struct {
        int refresh, interval;
    } rows[] = {{60, 2}, {30, 1}, {120, 4}, {240, 8}, {90, 3}, {144, 1}, {75, 1}, {59, 1}, {0, 1}};
    for (const auto& r : rows)
        EXPECT_EQ(SwapIntervalFor(r.refresh, Time::kGameFrameRate), r.interval) << r.refresh << " Hz";
    EXPECT_EQ(SwapIntervalFor(60, 0), 1) << "no target rate";
}

TEST(FrameStats, PercentilesAreNearestRank) {
    FrameStats stats;
    EXPECT_EQ(stats.percentile(50), 0.0);
    for (int i = 1; i <= 100; ++i)
        stats.Add(double(101 - i) / 1000.0); // 100 ms down to 1 ms
    EXPECT_DOUBLE_EQ(stats.percentile(50), 0.050);
    EXPECT_DOUBLE_EQ(stats.percentile(99), 0.099);
    EXPECT_DOUBLE_EQ(stats.percentile(100), 0.100);
    EXPECT_DOUBLE_EQ(stats.worst(), 0.100);
    EXPECT_EQ(stats.Summary(), "100 frames, p50 50.0 ms, p99 99.0 ms, worst 100.0 ms");
    FrameStats one;
    one.Add(0.033);
    EXPECT_DOUBLE_EQ(one.percentile(1), 0.033);
    EXPECT_DOUBLE_EQ(one.percentile(99), 0.033);
}

} // namespace
} // namespace engine
