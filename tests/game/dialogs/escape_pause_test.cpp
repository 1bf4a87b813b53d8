// Escape (the "Pause" binding, Start on a pad) opens the pause dialog in both gameplay scenes and
// closes it again, as a tap of the key between two frames.
#include "engine/input/input.h"
#include "engine/ui/focus_navigation.h"
#include "tests/game/dialogs/dialog_fixture.h"
#include "tests/support/game_frame.h"

namespace {

using namespace in_game_dialogs;

class EscapePauses : public DialogTest {
  protected:
    EscapePauses() {
        engine::Input::Reset();
        engine::NavigationOf(world); // as a window run has it
    }
    ~EscapePauses() override { engine::Input::Reset(); }

    // Frames as a window run plays them: the player's input is read before each.
    void play(double s) {
        for (int i = 0; i < FramesIn(s); ++i) {
            engine::Input::BeginFrame(kFrame);
            world.Frame(kFrame);
        }
    }
    void tapEscape() {
        engine::Input::OverrideKey(engine::Key::Escape, true);
        engine::Input::OverrideKey(engine::Key::Escape, false);
        play(kFrame);
        engine::Input::ClearOverrides();
    }
    void expectEscapeTogglesPause() {
        ASSERT_FALSE(isOpen(kPaused));
        tapEscape();
        EXPECT_TRUE(isOpen(kPaused)) << "a tap shorter than a frame pauses";
        play(1);
        EXPECT_LT(timeScale(), 0.01f);
        tapEscape();
        play(1);
        EXPECT_FALSE(isOpen(kPaused)) << "and the next one resumes";
        EXPECT_EQ(timeScale(), 1.0f);
        tapEscape();
        EXPECT_TRUE(isOpen(kPaused)) << "again";
    }
};

TEST_F(EscapePauses, InATransportMission) {
    game().missionNumber = 1;
    game().gameMode = "Sports";
    load("MainScene");
    play(0.2);
    ASSERT_TRUE(press(kMessage, "MessagePanel/Panel/Ok"));
    play(0.6);
    expectEscapeTogglesPause();
}

TEST_F(EscapePauses, InAParkingLevel) {
    NMain_Menu::MyParkingMode = ParkingMode::city;
    game().missionNumber = 1;
    load("ParkingScene");
    play(0.5);
    expectEscapeTogglesPause();
}

} // namespace
