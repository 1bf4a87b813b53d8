// The how-to-play panel's two parts and the rate-us window as the real program draws them in a window
// (Xvfb, Mesa's software GL), checked where a headless copy of the menu lays them out. With
// TOWLINE_SHOT_DIR set, the pictures are also kept there for a look.
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/kit/ui_kit.h"
#include "tests/support/game_frame.h"
#include "tests/support/window_shots.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

namespace {

using test_support::Colour;

// Runs the game with a script of commands, takes a picture of its window and measures how much of
// an element's rectangle has the expected colour. The rectangles come from layout, which plays
// matching steps in a World without a window and reads its draw list at the same 1280 x 720 size.
// Script and headless copy must reach the same moment, or the colours are looked for in the wrong
// place. A change to a script's waits, keys or presses may therefore need the same change in the
// layout call beside it.
constexpr glm::vec4 kRed{0.89f, 0.30f, 0.27f, 1.0f};

Colour rgb(glm::vec4 c) { return {c.r, c.g, c.b}; }
// The result is a share of the rectangle's area, from 0 to 1. The float edges are cut to whole
// pixels, so 10.9 becomes 10.
float shareNear(const engine::RgbaImage& image, engine::Rect r, glm::vec4 colour) {
    return test_support::ShareNear(image, int(r.min.x), int(r.min.y), int(r.max.x), int(r.max.y), rgb(colour),
                                   0.12f);
}

// The on-screen rectangles of the menu's images after `frames` frames of a headless copy.
std::map<std::string, engine::Rect> layout(int frames, void (*prepare)(engine::World&) = nullptr,
                                           bool takeOffer = false) {
    // The world gets a plain pointer to the store, so the store is declared first and thus
    // destroyed after the world.
    auto prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;
    world.setPrefs(prefs.get());
    // Keys are written before the load, so that the scene starts up with them already in place.
    if (prepare) prepare(world);
    world.LoadSceneImmediately("garage_scene");
    // One frame passes before the offer is pressed, as with "frames 1" in the tutorial script.
    world.Frame(kFrame);
    if (takeOffer) world.FindAnyByName("OfferHowToPlay")->GetComponent<engine::Button>()->Press();
    for (int i = 0; i < frames; ++i)
        world.Frame(kFrame);
    engine::DisplayOf(world).SetScreenSize({1280, 720});
    std::vector<engine::UiDrawItem> items;
    engine::UiOf(world).CollectDrawList(items);
    std::map<std::string, engine::Rect> rects;
    // emplace keeps the first rectangle when several images share a name. An image that is not
    // drawn has no entry, so tests check absence with count, and at throws for a missing name.
    for (const auto& item : items)
        if (item.kind == engine::UiDrawItem::Kind::image) rects.emplace(item.object->name(), item.bounds);
    return rects;
}

class TutorialAndRatingShots : public test_support::WindowRun {
  protected:
    TutorialAndRatingShots() : WindowRun(TOWLINE_BINARY) {}
    engine::RgbaImage shoot(const std::string& script, const std::string& name) {
        engine::RgbaImage image = Shoot(script, name);
        if (const char* keep = std::getenv("TOWLINE_SHOT_DIR")) {
            EXPECT_TRUE(engine::WritePng(std::filesystem::path(keep) / name, image));
        }
        return image;
    }
};

TEST_F(TutorialAndRatingShots, TheTutorialShowsTheRedPointFirstAndTheGreenPointWithTheTowAfter) {
    const std::string start =
        "load garage_scene\ndeactivate LoadingOverlay\nframes 1\npress OfferHowToPlay\n";
    const engine::RgbaImage first = shoot(start + "seconds 2", "tutorial_first_part.png");
    // The panel is offered once per data folder: offered again for the second picture.
    const engine::RgbaImage second =
        shoot("prefs set HowToPlayOffered 0\n" + start + "seconds 8", "tutorial_second_part.png");
    ASSERT_EQ(first.width, 1280);
    ASSERT_EQ(second.width, 1280);

    // The frame counts follow the script's waits at 30 frames a second plus one: 2 x 30 + 1 = 61
    // here and 8 x 30 + 1 = 241 for the second part. They must change together with the "seconds"
    // in the scripts.
    const auto at2 = layout(61, nullptr, true);
    EXPECT_GT(shareNear(first, at2.at("PickPoint"), kRed), 0.4f) << "the red pick-up point";
    EXPECT_GT(shareNear(first, at2.at("TruckCab"), ui_kit::colour::calm), 0.3f) << "the truck on its way";
    EXPECT_GT(shareNear(first, at2.at("TrailerBox"), ui_kit::colour::panelLight), 0.5f)
        << "the trailer waiting";
    EXPECT_EQ(at2.count("DropPoint"), 0u) << "no green point yet";

    const auto at8 = layout(241, nullptr, true);
    EXPECT_GT(shareNear(second, at8.at("DropPoint"), ui_kit::colour::go), 0.4f) << "the green drop point";
    EXPECT_EQ(at8.count("PickPoint"), 0u);
    // The towed box may overlap its first place by less than 60 pixels. If its right edge was at
    // 500, its left edge must now lie beyond 440.
    EXPECT_GT(at8.at("TrailerBox").min.x, at2.at("TrailerBox").max.x - 60)
        << "the trailer towed to the right";
    EXPECT_GT(shareNear(second, at8.at("TrailerBox"), ui_kit::colour::panelLight), 0.4f);
}

TEST_F(TutorialAndRatingShots, TheRatingWindowShowsItsStarsAndLightsTheChosenOnes) {
    const engine::RgbaImage shot =
        shoot("prefs set HowToPlayOffered 1\nprefs set remindRating 1\nload garage_scene\n"
              "deactivate LoadingOverlay\nframes 2\npress Star4\nframes 2",
              "rating_window.png");
    ASSERT_EQ(shot.width, 1280);
    // The headless copy gets the same two keys as the script but no star press, because only the
    // rectangles are taken from it. The lambda must stay without captures, as prepare is a plain
    // function pointer.
    const auto rects = layout(2, [](engine::World& w) {
        w.prefs()->SetInt("HowToPlayOffered", 1);
        w.prefs()->SetInt("remindRating", 1);
    });
    const glm::vec4 on{1.0f, 0.8f, 0.2f, 1.0f}, off{0.35f, 0.38f, 0.45f, 1.0f};
    // Star4 was pressed, so stars 1 to 4 must have the lit colour and star 5 the unlit one.
    for (int star = 1; star <= 5; ++star) {
        const engine::Rect r = rects.at("Star" + std::to_string(star));
        EXPECT_GT(shareNear(shot, r, star <= 4 ? on : off), 0.25f) << "star " << star;
    }
    EXPECT_GT(shareNear(shot, rects.at("SubmitButton"), ui_kit::colour::go), 0.3f) << "submit is offered";
}

} // namespace
