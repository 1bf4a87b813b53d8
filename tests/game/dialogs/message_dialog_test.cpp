/*
 * Checks the message dialog on its own in the transport test scene: showing a header and text,
 * closing with an animation, and the two-shot introduction after the first mission's objective.
 * showObjective() puts the dialog into the state a mission leaves it in, a test closes it by
 * button or by ClosePanel(), and view() then sums up which shots, captions and gameplay objects
 * are active. Closing sets the time scale back to 1, so a test that wants another scale sets it
 * afterwards.
 */
#include "engine/ui/animator.h"
#include "game/dialogs/Message_Dialog.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace {

using in_game_dialogs::kMessage;

class MessageDialog : public DialogTest {
  protected:
    MessageDialog() { loadTransport(); }
    Message_Dialog* dialog() const { return Message_Dialog::Instance; }
    bool active(const char* name) const { return object(name)->activeInHierarchy(); }

    // What the player sees of the introduction: which shot, which caption, and the gameplay view.
    std::string view() const {
        // Joins the names of the active objects with spaces, in the fixed order of the list, so
        // one string comparison also proves that the others are off: "GameCamera Canvas" means no
        // shot and no caption.
        std::string seen;
        for (const char* name :
             {"IntroShot1", "IntroShot2", "IntroCaption1", "IntroCaption2", "GameCamera", "Canvas"})
            if (active(name)) seen += std::string(seen.empty() ? "" : " ") + name;
        return seen;
    }

    // The set-up shows the objective and stands the world still, as a mission does.
    void showObjective(int mission) {
        game().missionNumber = mission;
        dialog()->ShowMessage("OBJECTIVE", "Deliver the trailer.");
        world.time().timeScale = 0;
    }
};

TEST_F(MessageDialog, IsTheScenesMessageDialogAndShowsAHeaderAndAText) {
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(&dialog()->sceneObject(), object(kMessage));
    showObjective(3);
    EXPECT_TRUE(active("MessagePanel"));
    EXPECT_EQ(text(kMessage, "MessagePanel/Panel/TitleStrip/HeaderText"), "OBJECTIVE");
    EXPECT_EQ(text(kMessage, "MessagePanel/Panel/MessageText"), "Deliver the trailer.");
    seconds(0.5);
    EXPECT_EQ(dialog()->anim->currentState(), "Opened") << "it opens while the world stands still";
    EXPECT_NEAR(part(kMessage, "MessagePanel/Panel")->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(MessageDialog, ClosingRestartsTimeAndHidesThePanelAfterItsAnimation) {
    showObjective(3);
    seconds(1);
    ASSERT_TRUE(press(kMessage, "MessagePanel/Panel/Ok"));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(dialog()->anim->currentState(), "Opened") << "the trigger is taken on the next step";
    // Fourteen frames are 0.47 s and the fifteenth makes half a second, which is when the panel
    // goes.
    frames(14);
    EXPECT_TRUE(active("MessagePanel"));
    frames(1);
    EXPECT_FALSE(active("MessagePanel"));
    EXPECT_EQ(view(), "GameCamera Canvas") << "on any mission but the first the game goes on at once";
}

TEST_F(MessageDialog, TheFirstMissionsObjectiveIsFollowedByTwoShotsOfEightAndFifteenSeconds) {
    showObjective(0);
    seconds(1);
    dialog()->ClosePanel();
    EXPECT_EQ(view(), "IntroShot1 IntroCaption1");
    // The checks sit close on both sides of each change: 7.9 s and 8.1 s around the first shot's
    // end at 8 s, then 22.9 s and 23.1 s around the second's at 23 s.
    seconds(7.9);
    EXPECT_EQ(view(), "IntroShot1 IntroCaption1");
    seconds(0.2);
    EXPECT_EQ(view(), "IntroShot2 IntroCaption2");
    seconds(14.8);
    EXPECT_EQ(view(), "IntroShot2 IntroCaption2");
    seconds(0.2);
    EXPECT_EQ(view(), "GameCamera Canvas");
    EXPECT_FALSE(active("IntroCaptions"));
}

TEST_F(MessageDialog, TheIntroductionRunsOnScaledTime) {
    showObjective(0);
    dialog()->ClosePanel();
    world.time().timeScale = 0.5f; // a pause dialog or the like slows it
    // Fifteen real seconds at half speed are 7.5 s of game time, still short of the first shot's 8
    // s; on real time the second shot would already be showing.
    seconds(15);
    EXPECT_EQ(view(), "IntroShot1 IntroCaption1");
}

TEST_F(MessageDialog, TheShotsDriftAcrossTheWorld) {
    showObjective(0);
    dialog()->ClosePanel();
    const glm::vec3 start = object("IntroShot1")->transform().position();
    seconds(4);
    EXPECT_GT(glm::distance(object("IntroShot1")->transform().position(), start), 10.0f);
}

} // namespace
