// The main menu and the mode selection as the real program draws them in a window (Xvfb, Mesa's
// software GL), checked at the pixels where a headless copy of the scene lays the elements out.
#include "engine/ads/ad_card.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/kit/ui_kit.h"
#include "tests/support/game_frame.h"
#include "tests/support/window_shots.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using test_support::Colour;

Colour pixel(const engine::RgbaImage& image, glm::vec2 at) {
    return test_support::ColourAt(image, int(at.x), int(at.y));
}
Colour rgb(glm::vec4 colour) { return {colour.r, colour.g, colour.b}; }
bool near(Colour c, glm::vec4 expected) { return test_support::Near(c, rgb(expected), 0.12f); }
float shareNear(const engine::RgbaImage& image, engine::Rect area, glm::vec4 colour) {
    return test_support::ShareNear(image, int(area.min.x), int(area.min.y), int(area.max.x), int(area.max.y),
                                   rgb(colour), 0.12f);
}

// Where the menu's elements are on a 1280 x 720 screen, laid out by a headless copy of the scene
// driven through the same steps as the script.
class Layout {
  public:
    explicit Layout(const std::vector<std::string>& presses, const char* scene = "garage_scene") {
        world_.setPrefs(prefs_.get());
        world_.LoadSceneImmediately(scene);
        frames(1);
        for (const std::string& name : presses) {
            if (auto* b = world_.FindAnyByName(name)->GetComponent<engine::Button>()) b->Press();
            frames(75);
        }
        engine::DisplayOf(world_).SetScreenSize({1280, 720});
        std::vector<engine::UiDrawItem> items;
        engine::UiOf(world_).CollectDrawList(items);
        for (const auto& item : items) {
            if (item.kind == engine::UiDrawItem::Kind::image)
                bounds_.emplace(pathOf(*item.object), item.bounds);
            const auto* button = item.object->GetComponent<engine::Button>();
            const bool read = item.text && !item.text->text.empty(), pressed = button && button->isLive();
            if (read) bounds_.emplace(pathOf(*item.object), item.bounds);
            if (read || pressed) shown_.emplace_back(pathOf(*item.object), item.bounds);
        }
    }
    // The texts and buttons drawn over any part of `area`.
    std::vector<std::string> Over(const engine::Rect& area) const {
        std::vector<std::string> out;
        for (const auto& [path, r] : shown_)
            if (r.min.x < area.max.x && area.min.x < r.max.x && r.min.y < area.max.y && area.min.y < r.max.y)
                out.push_back(path);
        return out;
    }
    // The on-screen rectangle of the image on the object at `path` ("ModesPanel/NextButton" or a name).
    engine::Rect Of(const std::string& path) const {
        for (const auto& [p, rect] : bounds_)
            if (p == path || p.ends_with("/" + path)) return rect;
        ADD_FAILURE() << "nothing drawn at " << path;
        return {};
    }
    // A point inside the element, as fractions of its rectangle from its top-left corner.
    glm::vec2 At(const std::string& path, glm::vec2 fraction) const {
        const engine::Rect r = Of(path);
        return r.min + (r.max - r.min) * fraction;
    }

  private:
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world_.Frame(kFrame);
    }
    static std::string pathOf(const engine::SceneObject& o) {
        return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
    }
    std::unique_ptr<engine::PreferenceStore> prefs_ = engine::PreferenceStore::OpenInMemory();
    engine::World world_;
    std::multimap<std::string, engine::Rect> bounds_;
    std::vector<std::pair<std::string, engine::Rect>> shown_;
};

class MenuScreenshots : public test_support::WindowRun {
  protected:
    MenuScreenshots() : WindowRun(TOWLINE_BINARY) {}

    // The menu in a 1280 x 720 window after `steps`, with the first run's how-to-play offer put away.
    engine::RgbaImage shoot(const std::string& steps) {
        engine::RgbaImage image =
            Shoot("load garage_scene\ndeactivate LoadingOverlay\ndeactivate HowToPlayOfferCard\n" + steps);
        EXPECT_EQ(image.width, 1280);
        EXPECT_EQ(image.height, 720);
        return image;
    }
};

TEST_F(MenuScreenshots, TheMainMenuShowsItsButtonsInTheirColoursAndTheMoney) {
    const engine::RgbaImage shot = shoot("frames 3");
    ASSERT_EQ(shot.width, 1280);
    const Layout layout({});
    // Below the highlight and beside the caption.
    const glm::vec2 side{0.1f, 0.72f};
    EXPECT_TRUE(near(pixel(shot, layout.At("PlayButton", side)), ui_kit::colour::accent)) << "an amber PLAY";
    EXPECT_TRUE(near(pixel(shot, layout.At("ParkingButton", side)), ui_kit::colour::calm))
        << "a blue PARKING";
    EXPECT_TRUE(near(pixel(shot, layout.At("ExitButton", {0.9f, 0.72f})), ui_kit::colour::stop))
        << "a red EXIT";
    EXPECT_TRUE(near(pixel(shot, layout.At("Logo/Badge", {0.04f, 0.5f})), ui_kit::colour::accent))
        << "the logo";
    EXPECT_GT(shareNear(shot, layout.Of("EarningPanel"), ui_kit::colour::money), 0.03f)
        << "the money in gold";
    EXPECT_GT(shareNear(shot, layout.Of("EarningPanel/Coin"), ui_kit::colour::money), 0.3f) << "the coin";
    // The promotion panel shows its built-in app's picture (a blue tile) over the light panel.
    const Colour icon = pixel(shot, layout.At("MoreAppsList/ItemRectangle(Clone)/Icon", {0.5f, 0.1f}));
    EXPECT_TRUE(test_support::Near(icon, {0.235f, 0.52f, 0.865f}, 0.12f)) << "the promoted app's icon";
    // Around the buttons the 3D yard shows through the menu's shade: not one flat colour.
    // (The ground is looked at left of the promotion panel in the bottom-right corner.)
    const Colour sky = pixel(shot, {700, 20}), ground = pixel(shot, {960, 560});
    EXPECT_GT(sky.b, ground.b + 0.1f) << "sky above, asphalt below";
}

TEST_F(MenuScreenshots, TheModeSelectionShowsTheOpenModeFramedAndTheOthersLocked) {
    const engine::RgbaImage shot = shoot("press PlayButton\nseconds 2.5\npress SportsMode\nframes 2");
    ASSERT_EQ(shot.width, 1280);
    const Layout layout({"PlayButton", "SportsMode"});
    const Colour sports = pixel(shot, layout.At("SportsMode", {0.15f, 0.8f}));
    EXPECT_GT(sports.r, 0.7f) << "the Sports card is red and lit";
    EXPECT_LT(sports.g, 0.4f);
    const std::pair<const char*, const char*> locked[] = {
        {"LimoMode", "LimoLock/Icon"}, {"BikeMode", "BikeLock/Icon"}, {"DogMode", "DogLock/Icon"}};
    for (const auto& [card, lock] : locked) {
        EXPECT_LT(pixel(shot, layout.At(card, {0.15f, 0.8f})).brightness(), 0.6f * sports.brightness())
            << card << " is shaded";
        EXPECT_GT(pixel(shot, layout.At(lock, {0.2f, 0.7f})).brightness(), 0.6f) << card << " shows its lock";
    }
    const engine::Rect frame = layout.Of("SportsMode/Highlighter/Left");
    EXPECT_TRUE(near(pixel(shot, (frame.min + frame.max) * 0.5f), ui_kit::colour::accent))
        << "the highlighter";
    EXPECT_TRUE(near(pixel(shot, layout.At("NextButton", {0.1f, 0.72f})), ui_kit::colour::go))
        << "NEXT is offered";
}

// The menu's top banner sits over the top middle of every screen: no screen puts a title, a text or a
// button there. The real program draws the banner there, with the screen's title in white below it.
TEST_F(MenuScreenshots, TheTopBannerCoversNoTitleTextOrButtonOfAnyScreen) {
    const engine::ScreenRect placed =
        engine::PlaceBanner(engine::AdSize::Banner, engine::AdPosition::top, 1280.0f, 720.0f);
    const engine::Rect banner{{placed.x, placed.y}, {placed.x + placed.width, placed.y + placed.height}};
    const struct {
        const char* screen;
        std::vector<std::string> presses;
        const char* scene = "garage_scene";
    } screens[] = {
        {"main menu", {}},
        {"modes", {"PlayButton"}},
        {"missions", {"PlayButton", "SportsMode", "NextButton"}},
        {"day or night", {"PlayButton", "SportsMode", "NextButton", "SportsMission1"}},
        {"parking or transport", {"ParkingButton"}},
        {"parking sets", {"ParkingButton", "ParkingChoice"}},
        {"parking levels", {"ParkingButton", "ParkingChoice", "CityParking", "NextBtn2"}},
        {"garage", {"ParkingButton", "ParkingChoice", "CityParking", "NextBtn2", "CityLevel1"}},
        {"settings", {"SettingsButton"}},
        {"hangar", {}, "AircraftShowcase"},
    };
    for (const auto& s : screens)
        EXPECT_EQ(Layout(s.presses, s.scene).Over(banner), std::vector<std::string>{}) << s.screen;

    // From the start, so that the ads are there; the first run's ad and card put away.
    const engine::RgbaImage shot = Shoot(
        "load Startup\nseconds 6\nads close\ndeactivate HowToPlayOfferCard\npress PlayButton\nseconds 1\n"
        "ads close\nseconds 2.5\npress SportsMode\nframes 2\npress NextButton\nseconds 1\nads close\n"
        "seconds 2.5");
    const Layout missions({"PlayButton", "SportsMode", "NextButton"});
    const auto advert = [](Colour c) {
        for (int n = 0; n < 5; ++n) {
            const std::uint32_t rgb = engine::AdvertFor(n).colour;
            if (test_support::Near(
                    c, {float(rgb >> 16) / 255, float((rgb >> 8) & 0xFF) / 255, float(rgb & 0xFF) / 255},
                    0.08f))
                return true;
        }
        return false;
    };
    EXPECT_GT(test_support::Share(shot, int(banner.min.x), int(banner.min.y), int(banner.max.x),
                                  int(banner.max.y), advert),
              0.5f)
        << "the banner is shown";
    EXPECT_GT(shareNear(shot, missions.Of("Header/Title"), ui_kit::colour::paper), 0.02f)
        << "SELECT MISSION in white, in full view";
}

} // namespace
