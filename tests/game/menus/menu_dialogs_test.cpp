// The settings, language and exit dialogs of the menu, the pulsing button and the one-time hint.
#include "engine/input/input.h"
#include "engine/localization/localization.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/menus/HintAnimation.h"
#include "game/menus/ScrollController.h"
#include "menu_world.h"

namespace {

using engine::MobileInputMode;

// Opens dialogs and panels and checks what their buttons change: the input scheme, the translated
// labels, the opened links, and positions and colours that move over time. The input scheme is
// static engine state and is reset around each test. The preference store stays with the fixture,
// so the chosen language and the hint flags survive a second load within a test. Movement advances
// only when frames run, at 30 a second, so a check made too early sees a value part of the way.
struct MenuDialogs : ::testing::Test, MenuWorld {
    void SetUp() override { engine::Input::Reset(); }
    void TearDown() override { engine::Input::Reset(); }
    // Looked up by its path because the mode screen in the same scene also has an object named
    // "Highlighter", which a search by name could return.
    float HighlighterX() {
        return Find("SettingsDialog")
            ->FindChild("Panel/HighlighterTrack/Highlighter")
            ->transform()
            .localPosition()
            .x;
    }
    void OpenSettings() {
        ASSERT_TRUE(Press("SettingsButton"));
        Frames(1); // the dialog reads the scheme before its first frame
    }
    // Collects each marked option instead of stopping at the first, so comparing with a list of
    // one also proves that the other two are unmarked.
    std::vector<std::string> ShownOptions() {
        std::vector<std::string> shown;
        for (const char* option : {"Steering", "Buttons", "Accelerometer"})
            if (Find(option)->FindChild("Selected")->activeSelf()) shown.push_back(option);
        return shown;
    }
};

TEST_F(MenuDialogs, TheSettingsOpenOnTheSchemeInUse) {
    const struct {
        MobileInputMode scheme;
        const char* shown;
        float x;
    } cases[] = {{MobileInputMode::touchButtons, "Buttons", 0},
                 {MobileInputMode::tilt, "Accelerometer", 180},
                 {MobileInputMode::steeringWheel, "Steering", -170},
                 {MobileInputMode::joystick, "Buttons", 0}}; // set elsewhere: shown as touch buttons
    for (const auto& c : cases) {
        // Set before the dialog opens, since the dialog takes its marked option from the engine at
        // that point.
        engine::Input::SetMobileInputMode(c.scheme);
        Load("garage_scene");
        OpenSettings();
        Seconds(0.3);
        EXPECT_EQ(ShownOptions(), std::vector<std::string>{c.shown});
        EXPECT_NEAR(HighlighterX(), c.x, 0.01f) << c.shown;
    }
}

TEST_F(MenuDialogs, ChoosingASchemeWritesItAtOnceAndSlidesTheHighlighter) {
    Load("garage_scene");
    OpenSettings();
    ASSERT_TRUE(Press("Accelerometer"));
    EXPECT_EQ(engine::Input::mobileInputMode(), MobileInputMode::tilt);
    EXPECT_EQ(ShownOptions(), std::vector<std::string>{"Accelerometer"});
    // Two frames are about 0.07 s, early enough to catch the highlighter between 0 and 180. The
    // 0.25 s that follow let it arrive.
    Frames(2);
    EXPECT_GT(HighlighterX(), 1.0f);
    EXPECT_LT(HighlighterX(), 179.0f) << "a slide, not a jump";
    Seconds(0.25);
    EXPECT_NEAR(HighlighterX(), 180.0f, 0.01f);

    ASSERT_TRUE(Press("Steering"));
    EXPECT_EQ(engine::Input::mobileInputMode(), MobileInputMode::steeringWheel);
    // No frame has run since the Steering press, so this slide has to replace the one towards
    // -170. If both went on, the highlighter could end at the wrong mark.
    ASSERT_TRUE(Press("Buttons"));
    EXPECT_EQ(engine::Input::mobileInputMode(), MobileInputMode::touchButtons);
    Seconds(0.3);
    EXPECT_NEAR(HighlighterX(), 0.0f, 0.01f) << "the last choice wins";

    ASSERT_TRUE(Press("Ok"));
    EXPECT_FALSE(Active("SettingsDialog"));
    EXPECT_FALSE(prefs->HasKey("Steering")) << "the dialog itself stores nothing";
}

TEST_F(MenuDialogs, WhilePausedTheHighlighterJumps) {
    Load("garage_scene");
    OpenSettings();
    // No frame runs between a press and its check, so the press itself must place the highlighter,
    // and the position can be compared exactly. The 0.5 shows that slowed time jumps as well, not
    // just a full stop.
    for (float scale : {0.0f, 0.0001f, 0.5f}) {
        world.time().timeScale = scale;
        ASSERT_TRUE(Press("Steering"));
        EXPECT_EQ(HighlighterX(), -170.0f) << "time scale " << scale;
        ASSERT_TRUE(Press("Buttons"));
        EXPECT_EQ(HighlighterX(), 0.0f);
    }
}

TEST_F(MenuDialogs, PickingALanguageTranslatesTheMenuAndIsRemembered) {
    Load("garage_scene");
    ASSERT_TRUE(Press("SettingsButton"));
    ASSERT_TRUE(Press("LanguageButton"));
    EXPECT_EQ(TextOf("LanguageName"), "English");
    ASSERT_TRUE(Press("French"));
    EXPECT_EQ(TextOf("LanguageName"), "French");
    EXPECT_EQ(prefs->GetString(engine::Localization::kPreferenceKey), "French");
    EXPECT_EQ(TextOf("PlayButton"), "JOUER") << "live labels change at once";
    EXPECT_EQ(TextOf("French"), "Français") << "language names stay as written";
    EXPECT_EQ(TextOf("EarningText"), "100$") << "the game's own texts are left alone";

    Load("garage_scene"); // and the next start keeps it
    EXPECT_EQ(TextOf("PlayButton"), "JOUER");
    Press("SettingsButton");
    EXPECT_EQ(TextOf(Find("SettingsDialog")->FindChild("Panel/Title")), "PARAMÈTRES")
        << "translated as it opens";
    // Buttons are found by object name, not by the text they show, so the same names still work
    // with the menu in French.
    Press("LanguageButton");
    ASSERT_TRUE(Press("German"));
    EXPECT_EQ(TextOf("PlayButton"), "SPIELEN");
}

TEST_F(MenuDialogs, ALanguageTheGameLacksOpensTheNoticeAndChangesNothing) {
    Load("garage_scene");
    Find("LanguageDialog")->SetActive(true);
    ASSERT_TRUE(Press("Dutch"));
    EXPECT_TRUE(Active("LanguageNotSupported"));
    EXPECT_EQ(engine::LocalizationOf(world).currentLanguage(), "English");
    EXPECT_EQ(TextOf("LanguageName"), "English");
    // The key was never there in this test, so this shows both that the refused language is not
    // stored and that the default English is not written in its place.
    EXPECT_FALSE(prefs->HasKey(engine::Localization::kPreferenceKey));
    ASSERT_TRUE(Press("OkButton"));
    EXPECT_FALSE(Active("LanguageNotSupported"));
}

TEST_F(MenuDialogs, TheExitDialogClosesAQuarterSecondAfterNoAndOpensTheStoreOnRateUs) {
    Load("garage_scene");
    ASSERT_TRUE(Press("ExitButton"));
    ASSERT_TRUE(Press("RateUs"));
    EXPECT_EQ(engine::PlatformOf(world).openedLinks(),
              std::vector<std::string>{"market://details?id=com.towline.transport"});
    EXPECT_TRUE(Active("ExitDialog")) << "rating leaves the dialog open";
    ASSERT_TRUE(Press("No"));
    // A quarter of a second is 7.5 frames. After 6 frames (0.2 s) the dialog must still be open,
    // and after 8 (about 0.27 s) it must be closed.
    Frames(6);
    EXPECT_TRUE(Active("ExitDialog"));
    Frames(2);
    EXPECT_FALSE(Active("ExitDialog"));
    Press("ExitButton");
    ASSERT_TRUE(Press("Yes"));
    // The quit shows up as a line in the captured log, and the test process goes on.
    EXPECT_TRUE(log.contains("the player quits the game"));
}

TEST_F(MenuDialogs, TheFreeCoinsButtonPulsesBetweenItsColourAndGreen) {
    Load("garage_scene");
    auto* image = Find("FreeCoinsButton")->GetComponent<engine::Image>();
    // A copy, taken before any further frame runs, because the pulse keeps writing to the image's
    // colour.
    const glm::vec4 own = image->color;
    // The frames at which the colour turns pure green, and those at which it is back to its own, over 1.5 s.
    const auto sample = [&] {
        std::vector<int> green, back;
        bool wasGreen = false;
        for (int frame = 0; frame < 45; ++frame) {
            Frames(1);
            const bool isGreen = image->color.g > 0.99f && image->color.r < 0.01f;
            // Only the step into green is recorded, so a colour that stays green for two frames
            // counts once and the gaps between entries are whole pulses.
            if (isGreen && !wasGreen) green.push_back(frame);
            wasGreen = isGreen;
            if (std::abs(image->color.r - own.r) < 0.01f) back.push_back(frame);
        }
        return std::pair{green, back};
    };
    const auto [green, back] = sample();
    ASSERT_GE(green.size(), 2u) << "it reaches green every 0.6 s";
    // 0.6 s at 30 frames a second is 18 frames; the tolerance of one allows for a pulse that ends
    // between two frames.
    EXPECT_NEAR(green[1] - green[0], 18, 1);
    EXPECT_FALSE(back.empty()) << "and swings back to its own colour";

    // Hiding the parent stops the button's updates too, so the pulse has to start again when the
    // group comes back.
    Find("MenuButtons")->SetActive(false);
    Find("MenuButtons")->SetActive(true);
    EXPECT_GE(sample().first.size(), 2u) << "shown again, it pulses again";
}

TEST_F(MenuDialogs, TheLevelsHintPlaysOnItsFirstShowingOnly) {
    Load("garage_scene");
    engine::SceneObject* hint = Find("CityLevelsHint");
    Find("CityParkingLevels")->SetActive(true);
    EXPECT_EQ(prefs->GetInt("CityLevelsHint"), 1);
    EXPECT_EQ(hint->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    // Read before any frame runs after the showing, so this is the resting place, not a point of
    // the bobbing.
    const glm::vec3 start = hint->transform().localPosition();
    Seconds(0.35);
    EXPECT_GT(hint->transform().localPosition().y, start.y + 1.0f) << "it bobs";

    Find("CityParkingLevels")->SetActive(false);
    // Hiding it in mid-bob must put it back exactly. Otherwise the next showing would start from a
    // shifted place.
    EXPECT_EQ(hint->transform().localPosition(), start);
    Find("CityParkingLevels")->SetActive(true);
    // On the second showing the flag is already stored, so the component switches itself off and
    // the hint stays transparent and still.
    EXPECT_FALSE(hint->GetComponent<HintAnimation>()->enabled());
    EXPECT_EQ(hint->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    Seconds(0.35);
    EXPECT_EQ(hint->transform().localPosition(), start);

    // A new start of the game remembers it; the classic list's hint has its own flag.
    Load("garage_scene");
    Find("CityParkingLevels")->SetActive(true);
    EXPECT_EQ(Find("CityLevelsHint")->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    Find("ClassicParkingLevels")->SetActive(true);
    EXPECT_EQ(Find("ClassicLevelsHint")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

} // namespace
