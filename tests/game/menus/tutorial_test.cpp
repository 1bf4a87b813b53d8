// The how-to-play panel of the menu: its timeline, replay and reopening, what its reset leaves alone,
// and the offer on the first run.
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/dialogs/HowToPlayOffer.h"
#include "game/dialogs/HowTo_Play.h"
#include "menu_world.h"

namespace {

// Opens the garage on a first run and accepts the offer, so each test begins with the panel just
// opened and its timeline at the start.
struct TutorialWorld : MenuWorld {
    HowTo_Play* tutorial = nullptr;
    TutorialWorld() {
        Load("garage_scene");
        tutorial = world.FindFirst<HowTo_Play>();
        // An expectation, because GoogleTest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(Press("OfferHowToPlay")) << "taken from the first run's offer";
        Frames(1);
    }
    glm::vec3 truckAt() const { return tutorial->truck->transform().localPosition(); }
    // The tests read index 0 as a tyre of the truck and index 2 as one of the trailer.
    glm::quat tyre(int i) const { return tutorial->tyres[std::size_t(i)]->transform().localRotation(); }
    float scaleOf(const engine::Ref<engine::RectTransform>& rect) const {
        return rect->transform().localScale().x;
    }
};

// Compares x and y only, within half a unit, since the truck moves across a flat panel.
void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 0.5f);
    EXPECT_NEAR(a.y, b.y, 0.5f);
}

TEST(HowTo_Play, DrivesToTheRedPointThenTowsTheTrailerToTheGreenPoint) {
    TutorialWorld w;
    ASSERT_NE(w.tutorial, nullptr);
    ASSERT_TRUE(w.Active("HowToPlay"));
    const glm::vec3 start = w.tutorial->defaultTruckPosition;
    const glm::quat trailerTyre = w.tyre(2);
    EXPECT_EQ(w.TextOf("InfoText"), "Pick the trailer from Red Point");

    w.Seconds(0.3);
    EXPECT_GT(w.scaleOf(w.tutorial->pickPoint), 1.2f) << "a 0.3 s pulse near its top";
    EXPECT_GT(w.scaleOf(w.tutorial->race), 1.0f);
    EXPECT_NE(w.tyre(0), glm::quat(1, 0, 0, 0)) << "the truck's tyres turn on the way";
    EXPECT_EQ(w.tyre(2), trailerTyre) << "the trailer waits";
    // Together with the 0.3 s above this makes 4.05 s: the truck has arrived, but the second part,
    // due at 4.1 s, has not begun.
    w.Seconds(3.75);
    expectNear(w.truckAt(), w.tutorial->trailerPickPoint);
    EXPECT_TRUE(w.tutorial->isFirstPart);

    w.Seconds(0.1); // 4.1 s: the second part
    EXPECT_FALSE(w.Active("PickPoint"));
    EXPECT_TRUE(w.Active("DropPoint"));
    EXPECT_EQ(w.TextOf("InfoText"), "Drop it at Green Point");
    EXPECT_EQ(w.tutorial->trailer->sceneObject().parent(), &w.tutorial->truck->sceneObject());
    // The offset from truck to trailer in world space. The trailer is now the truck's child, so
    // the offset should be the same after the drive as at the moment of hooking on.
    const auto hitch = [&] {
        return w.tutorial->trailer->transform().position() - w.tutorial->truck->transform().position();
    };
    const glm::vec3 hooked = hitch();
    const glm::vec3 trailerStart = w.tutorial->trailer->transform().position();
    w.Seconds(6.1);
    expectNear(w.truckAt(), w.tutorial->trailerDropPoint);
    expectNear(hitch(), hooked); // kept where it was hooked on
    EXPECT_GT(w.tutorial->trailer->transform().position().x, trailerStart.x + 100);
    EXPECT_NE(w.tyre(2), trailerTyre) << "towed, the trailer's tyres turn too";
    EXPECT_NE(start, w.truckAt());
}

TEST(HowTo_Play, AReplayStartsOverKeepsTheTyresStillAndPutsOffTheSecondPart) {
    TutorialWorld w;
    w.Seconds(2);
    EXPECT_TRUE(w.PressChild("HowToPlay", "Panel/ReplayButton"));
    w.Frames(1);
    // The tolerance is wide because the replayed truck may already have moved in the frame just
    // run.
    EXPECT_NEAR(glm::distance(w.truckAt(), w.tutorial->defaultTruckPosition), 0.0f, 20.0f);
    const glm::quat still = w.tyre(0);
    // This is 4.5 s after the first opening but only 2.5 s into the replay. A second part left
    // over from the first run would have hidden the red point by now.
    w.Seconds(2.5); // past the first run's 4.1 s
    EXPECT_TRUE(w.Active("PickPoint")) << "the pending second part was cancelled";
    EXPECT_EQ(w.tyre(0), still) << "the replayed drive leaves the tyres still";
    // Now 4.2 s into the replay, just past its own 4.1 s, so the second part has come.
    w.Seconds(1.7);
    EXPECT_TRUE(w.Active("DropPoint"));
    EXPECT_EQ(w.TextOf("InfoText"), "Drop it at Green Point");
    w.Seconds(0.2);
    EXPECT_NE(w.tyre(0), still);
}

TEST(HowTo_Play, ReopeningReplaysFromTheStartAndTheMenuFadeSurvivesTheReset) {
    TutorialWorld w;
    // Long enough for the whole drive to end, so the panel closes with the trailer hooked to the
    // truck and the reset has something to undo.
    w.Seconds(11);
    EXPECT_TRUE(w.PressChild("HowToPlay", "Panel/GotItButton"));
    EXPECT_FALSE(w.Active("HowToPlay"));

    // The menu's fade to the mode screen is under way when the panel opens again.
    w.Menu().NextToLevelSelection();
    w.Seconds(0.5);
    auto* buttons = w.Find("MenuButtons")->GetComponent<engine::CanvasGroup>();
    const float halfWay = buttons->alpha;
    // The fade must really be under way when the panel reopens, or its survival would prove
    // nothing.
    ASSERT_GT(halfWay, 0.05f);
    ASSERT_LT(halfWay, 0.95f);
    // Activating the panel is enough to reset it: the checks below run before another frame
    // passes.
    w.Find("HowToPlay")->SetActive(true);
    EXPECT_EQ(w.tutorial->trailer->sceneObject().parent(), &w.tutorial->sceneObject());
    expectNear(w.truckAt(), w.tutorial->defaultTruckPosition);
    EXPECT_TRUE(w.Active("PickPoint"));
    EXPECT_EQ(w.TextOf("InfoText"), "Pick the trailer from Red Point");
    w.Seconds(0.7);
    EXPECT_LT(buttons->alpha, 0.01f) << "the menu's fade ran on";
    EXPECT_GT(w.scaleOf(w.tutorial->info), 1.0f) << "and the tutorial plays again";
}

TEST(HowToPlayOffer, IsMadeOnTheFirstRunOnlyCanBeSkippedAndTheButtonOpensThePanelAnyTime) {
    MenuWorld w;
    w.Load("garage_scene");
    EXPECT_TRUE(w.Active("HowToPlayOfferCard"));
    EXPECT_FALSE(w.Active("HowToPlay"));
    // The key is written when the card is shown, not when it is answered, so the offer is not
    // repeated whatever the player does with it.
    EXPECT_EQ(w.prefs->GetInt(HowToPlayOffer::kOfferedKey), 1);
    EXPECT_EQ(w.prefs->GetInt("Earning"), 100) << "after the first-run grant";
    EXPECT_TRUE(w.Press("OfferSkip"));
    EXPECT_FALSE(w.Active("HowToPlayOfferCard"));
    EXPECT_FALSE(w.Active("HowToPlay"));
    // Loads the scene again with the same preferences, as a second run would.
    w.Load("garage_scene");
    EXPECT_FALSE(w.Active("HowToPlayOfferCard"));
    EXPECT_TRUE(w.Press("HowToPlayButton"));
    EXPECT_TRUE(w.Active("HowToPlay"));
}

} // namespace
