// The mission countdown of "MainScene" as the player sees it: its text, the last ten seconds' warning
// and the time-over dialog.
#include "engine/audio/audio_source.h"
#include "tests/game/transport/main_scene_fixture.h"

#include <cstdio>
#include <glm/glm.hpp>

namespace {

// The tests set a time with SetTime, run the world for a number of seconds and read back the text,
// its colour, the beep and the dialog. AtStartOfSecond comes before SetTime wherever the exact
// text after a wait matters.
class CountdownTest : public MainSceneTest {
  protected:
    void SetUp() override {
        Load(7); // a truck mission: nothing in it ends by itself
        StartPlaying();
    }
    bool Beeping() { return Controller().beepAudioSource->isPlaying(); }
    glm::vec4 TextColour() { return Controller().mission_time_text->color; }
};

TEST_F(CountdownTest, FiveSecondsRunOutWithoutTheWarning) {
    AtStartOfSecond();
    Controller().SetTime(0, 5);
    Frames(1);
    EXPECT_EQ(Countdown(), "00:05");
    Seconds(2);
    EXPECT_EQ(Countdown(), "00:03");
    EXPECT_FALSE(Shown(in_game_dialogs::kTimeOver));
    // 2 + 3.1 makes 5.1 seconds in all, just beyond the five that were set, so the countdown has
    // reached its end.
    Seconds(3.1);
    EXPECT_TRUE(Shown(in_game_dialogs::kTimeOver));
    EXPECT_FALSE(Controller().isTimeStart);
    EXPECT_FALSE(Beeping()) << "10 was never shown, so the beep never started";
    EXPECT_EQ(TextColour(), glm::vec4(1.0f)) << "the text never turned red";
}

TEST_F(CountdownTest, TheLastTenSecondsBlinkRedWithTheBeep) {
    AtStartOfSecond();
    Controller().SetTime(0, 30);
    Frames(1);
    EXPECT_EQ(Countdown(), "00:30");
    // 19.5 of 30 seconds leave 10.5, shown as 00:11: a second stays on display until it has fully
    // run out. Stopping halfway through a second keeps the check away from the moment the text
    // changes.
    Seconds(19.5);
    EXPECT_EQ(Countdown(), "00:11");
    EXPECT_FALSE(Beeping());
    Seconds(1);
    EXPECT_EQ(Countdown(), "00:10");
    EXPECT_TRUE(Beeping());
    EXPECT_FLOAT_EQ(TextColour().r, 1.0f);
    EXPECT_FLOAT_EQ(TextColour().g, 0.0f);
    // The alpha ping-pongs towards 0 over a second and back; half a second has passed since 00:10.
    const float half = TextColour().a;
    // The limits are wide because the exact alpha depends on which frame is sampled; they rule out
    // a text that is not blinking or is already fully faded.
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    // Now a full second after 00:10 appeared, the low point of the blink; the second that follows
    // brings the alpha back up near 1.
    Seconds(0.5);
    EXPECT_LT(TextColour().a, 0.1f);
    Seconds(1);
    EXPECT_GT(TextColour().a, 0.8f);
    EXPECT_TRUE(Beeping()) << "the beep plays on";
    // The waits add up to 19.5 + 1 + 0.5 + 1 + 8.5 = 30.5 seconds, half a second past the end.
    Seconds(8.5);
    EXPECT_TRUE(Shown(in_game_dialogs::kTimeOver));
    EXPECT_FALSE(Beeping()) << "time over stops the beep";
}

TEST_F(CountdownTest, AMinuteBoundaryShowsFiftyNine) {
    struct Case {
        int minutes, seconds;
        const char* first;
        double after;
        const char* later;
    };
    // A time set on a minute boundary starts a second lower at once, as 1:00 shows 00:59. One
    // reached by counting does the same: 12:05 after five seconds shows 11:59, not 12:00.
    const Case cases[] = {
        {1, 0, "00:59", 1.0, "00:58"},
        {3, 0, "02:59", 59.0, "01:59"}, // every minute boundary shows m-1:59
                                        // in place of m:00
        {1, 30, "01:30", 30.0, "00:59"},
        {12, 5, "12:05", 5.0, "11:59"},
        {0, 9, "00:09", 1.0, "00:08"},
    };
    // The cases share one world, so each aligns to a second and sets its time anew over what the
    // last one left running.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + ":" + std::to_string(c.seconds));
        AtStartOfSecond();
        Controller().SetTime(c.minutes, c.seconds);
        Frames(1);
        EXPECT_EQ(Countdown(), c.first);
        Seconds(c.after);
        EXPECT_EQ(Countdown(), c.later);
    }
}

TEST_F(CountdownTest, OneThirtyRunsOutEightyNineSecondsLater) {
    AtStartOfSecond();
    Controller().SetTime(1, 30);
    // Passing 1:00 shows 00:59 in its place, which costs one second: 30 seconds down to the
    // boundary and 59 more make 89. At 88.5 half a second is left, shown as 00:01, and at 89.5
    // time is over.
    Seconds(88.5);
    EXPECT_EQ(Countdown(), "00:01");
    EXPECT_FALSE(Shown(in_game_dialogs::kTimeOver));
    Seconds(1);
    EXPECT_TRUE(Shown(in_game_dialogs::kTimeOver));
}

TEST_F(CountdownTest, StandsStillAtTimeScaleZero) {
    Controller().SetTime(2, 0);
    // The start is not aligned to a second here, so the text is compared with itself before and
    // after the pause instead of with a fixed value.
    Seconds(2.1);
    const std::string before = Countdown();
    world.time().timeScale = 0.0f;
    Seconds(5);
    EXPECT_EQ(Countdown(), before);
    world.time().timeScale = 1.0f;
    Seconds(1);
    EXPECT_NE(Countdown(), before);
}

TEST_F(CountdownTest, ARestartAfterTimeOverIsSteadyAndWhite) {
    AtStartOfSecond();
    // Three seconds from 12 bring the countdown below ten, so the blink and beep are running; ten
    // more make 13 and end it. The restart below therefore begins from a state with the warning
    // left to clear.
    Controller().SetTime(0, 12);
    Seconds(3);
    ASSERT_TRUE(Beeping());
    Seconds(10);
    ASSERT_TRUE(Shown(in_game_dialogs::kTimeOver));
    // What the time-over dialog's reward does.
    Controller().SetTime(2, 10);
    Frames(1);
    EXPECT_EQ(Countdown(), "02:10");
    EXPECT_EQ(TextColour(), glm::vec4(1.0f));
    Seconds(1.5);
    EXPECT_EQ(TextColour(), glm::vec4(1.0f)) << "no blinking left over from the last countdown";
}

// The objective message stands the game still; the countdown starts when the player closes it.
TEST_F(MainSceneTest, TheCountdownStartsWhenTheObjectiveCloses) {
    Load(4);
    const int minutes = Mission(4).minutes;
    ASSERT_GE(minutes, 1);
    // Two seconds are counted off below, so at least 3 keeps the result at 1 or more, clear of the
    // minute boundary where the text would skip a second.
    ASSERT_GE(Mission(4).seconds, 3) << "a countdown that does not start on a minute boundary";
    Frames(4);
    ASSERT_TRUE(Message_Dialog::Instance->messangePanel->activeInHierarchy());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    auto shown = [](int m, int s) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d:%02d", m, s);
        return std::string(text);
    };
    Seconds(3);
    EXPECT_EQ(Countdown(), shown(minutes, Mission(4).seconds)) << "the objective's time shows, frozen";
    Message_Dialog::Instance->ClosePanel();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    // The extra 0.05 carries the check just past the second tick, so the text has already changed
    // to two seconds less.
    Seconds(2.05);
    EXPECT_EQ(Countdown(), shown(minutes, Mission(4).seconds - 2));
}

} // namespace
