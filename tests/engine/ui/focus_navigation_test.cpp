// Menus and dialogs without a pointer: the focus moves between the buttons the player can reach,
// presses the focused one, and finds the front screen's back and pause buttons.
#include "engine/input/input.h"
#include "engine/input/sdl_keys.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Move = FocusNavigation::Move;

struct Menu : testing::UiScene {
    std::vector<std::string> pressed;
    FocusNavigation& nav = NavigationOf(world);

    Button* button(const std::string& name, SceneObject* parent, glm::vec2 at, glm::vec2 size = {200, 80}) {
        SceneObject* o = Element(name, parent, {0.5f, 0.5f}, at, size);
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        b->AddListener([this, name] { pressed.push_back(name); });
        return b;
    }
    std::string focus() { return nav.focused() ? nav.focused()->sceneObject().name() : "none"; }
    // One frame with `key` tapped, through the input path a window run takes.
    void Tap(Key key) {
        Input::OverrideKey(key, true);
        Input::OverrideKey(key, false);
        Input::BeginFrame(kFrame);
        Frame();
        Input::ClearOverrides();
        Input::BeginFrame(kFrame); // the tap is over
    }
    // One frame in which the window's events tapped `keys` one after the other, each let go before
    // the next, with Shift held down around them when `shift` says so (as `xdotool key` types).
    void Typed(std::initializer_list<Key> keys, bool shift = false) {
        auto event = [](Key key, bool down, bool withShift) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = ScancodeOf(key);
            e.key.keysym.mod = withShift ? KMOD_LSHIFT : KMOD_NONE;
            Input::HandleEvent(e);
        };
        if (shift) event(Key::LeftShift, true, true);
        for (Key key : keys) {
            event(key, true, shift);
            event(key, false, shift);
        }
        if (shift) event(Key::LeftShift, false, false);
        Input::BeginFrame(kFrame);
        Frame();
        Input::BeginFrame(kFrame);
    }
};

// A 2 x 2 grid, a wide button below it, and a pause button on the HUD that the focus passes by.
struct GridMenu : Menu {
    GridMenu() {
        button("TopLeft", nullptr, {-150, 100});
        button("TopRight", nullptr, {150, 100});
        button("BottomLeft", nullptr, {-150, 0});
        button("BottomRight", nullptr, {150, 0});
        button("Wide", nullptr, {0, -120}, {500, 80});
        button("Pause", nullptr, {550, 300}, {76, 76})->navigable = false;
        Frame();
    }
};

TEST(FocusNavigation, ArrowsMoveToTheNearestButtonThatWayAndTabGoesInReadingOrder) {
    GridMenu m;
    EXPECT_EQ(m.focus(), "none") << "nothing is focused until the player navigates";
    const struct {
        Move move;
        const char* then;
    } steps[] = {
        {Move::down, "TopLeft"},                                // the first move picks the first button
        {Move::right, "TopRight"},   {Move::right, "TopRight"}, // nothing further right: it stays
        {Move::down, "BottomRight"}, {Move::down, "Wide"},        {Move::up, "BottomLeft"},
        {Move::left, "BottomLeft"},  {Move::next, "BottomRight"}, {Move::next, "Wide"},
        {Move::next, "TopLeft"}, // round again; the HUD's pause button is passed by
        {Move::previous, "Wide"},
    };
    for (const auto& step : steps) {
        m.nav.MoveFocus(step.move);
        EXPECT_EQ(m.focus(), step.then);
    }
}

// A row of small buttons above a big one that starts a little right of the first (the settings
// dialog's page buttons over its OK): Right goes along the row, not down to the nearer big one.
TEST(FocusNavigation, AnArrowPrefersTheButtonInLineThatWay) {
    Menu m;
    Button* keys = m.button("Keys", nullptr, {100, -112}, {180, 46});
    m.button("Map", nullptr, {300, -112}, {180, 46});
    m.button("Ok", nullptr, {150, -180}, {240, 80});
    m.Frame();
    m.nav.Focus(keys);
    m.nav.MoveFocus(Move::right);
    EXPECT_EQ(m.focus(), "Map");
    m.nav.MoveFocus(Move::down);
    EXPECT_EQ(m.focus(), "Ok") << "nothing in line below: the nearest that way";
}

TEST(FocusNavigation, EnterPressesTheFocusedButtonAndEscapePausesWhereThereIsNoBackButton) {
    GridMenu m;
    m.Tap(Key::Return);
    EXPECT_TRUE(m.pressed.empty()) << "the first press only shows the focus";
    EXPECT_EQ(m.focus(), "TopLeft");
    m.Tap(Key::RightArrow);
    m.Tap(Key::Return);
    m.Tap(Key::Space);
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"TopRight", "TopRight"}));
    m.pressed.clear();
    m.Tap(Key::Escape);
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"Pause"}));
}

TEST(FocusNavigation, ADialogOverTheMenuTakesTheFocusAndItsBackButtonAnswersEscape) {
    GridMenu m;
    m.nav.MoveFocus(Move::next);
    SceneObject* dialog = m.Element("Dialog", nullptr, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    dialog->AddComponent<Image>(); // the dimmed backdrop catches the pointer over the menu
    m.button("No", dialog, {-120, 0});
    m.button("Yes", dialog, {120, 0});
    m.Frame();
    EXPECT_EQ(m.focus(), "Yes") << "the menu's buttons are covered: the focus goes to the dialog, not to "
                                   "its back button";
    std::vector<std::string> reachable;
    for (Button* b : m.nav.Reachable())
        reachable.push_back(b->sceneObject().name());
    EXPECT_EQ(reachable, (std::vector<std::string>{"No", "Yes"}));
    m.Tap(Key::Escape);
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"No"}))
        << "Escape is the dialog's own back button, not pause";
    m.pressed.clear();
    dialog->SetActive(false);
    m.Frame();
    m.Tap(Key::Escape);
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"Pause"}));
}

// A menu with its primary button low on the left and a side button higher up; a card beside them.
struct MenuWithCard : Menu {
    SceneObject* screen = Element("Screen", nullptr, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    SceneObject* card = Element("Card", nullptr, {0.5f, 0.5f}, {200, 0}, {400, 200});
    MenuWithCard() {
        button("FreeCoins", screen, {450, 250});
        button("Play", screen, {-400, 0})->primary = true;
        button("Take", card, {100, 0})->primary = true;
        button("CardBack", card, {-100, 0});
        card->SetActive(false);
        Frame();
    }
};

TEST(FocusNavigation, TheFocusStartsOnTheFrontScreensPrimaryButtonAndFollowsTheScreenInFront) {
    MenuWithCard m;
    m.nav.MoveFocus(Move::next);
    EXPECT_EQ(m.focus(), "Play") << "not the button highest up";
    m.card->SetActive(true);
    m.Frame();
    EXPECT_EQ(m.focus(), "Play") << "a card that covers nothing leaves the focus where it is";
    m.nav.Focus(nullptr);
    m.Tap(Key::Tab);
    EXPECT_EQ(m.focus(), "Take") << "the card over the menu comes first";
    m.card->SetActive(false);
    m.Frame();
    EXPECT_EQ(m.focus(), "Play") << "the card went: the focus goes back to the menu";
}

// Keys typed faster than the frames come: each counts, in its order, and Shift+Tab goes back though
// Shift was let go before the frame began.
TEST(FocusNavigation, KeysTypedWithinOneFrameActInTheirOrder) {
    GridMenu m;
    m.Typed({Key::Tab, Key::Tab, Key::Tab});
    EXPECT_EQ(m.focus(), "BottomLeft") << "the first shows the focus, each other one moves it";
    m.Typed({Key::Tab}, true);
    EXPECT_EQ(m.focus(), "TopRight") << "Shift+Tab goes back";
    m.Typed({Key::Return, Key::LeftArrow});
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"TopRight"})) << "pressed before it moved";
}

// The card closes under the focus: the focus goes to the menu's primary button, and a Tab or Enter
// that comes with the closing (or just after it) only shows it there.
TEST(FocusNavigation, WhenTheCardInFrontClosesTheNextKeyShowsTheMenusPrimaryButton) {
    MenuWithCard m;
    m.card->FindChild("CardBack")->GetComponent<Button>()->AddListener([&] { m.card->SetActive(false); });
    m.card->SetActive(true);
    m.Frame();
    m.nav.Focus(m.card->FindChild("CardBack")->GetComponent<Button>());
    m.Typed({Key::Return, Key::Tab});
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"CardBack"}));
    EXPECT_EQ(m.focus(), "Play") << "not past it";
    m.Typed({Key::Return});
    EXPECT_EQ(m.pressed.size(), 1u) << "nor pressed before the player saw it";
    m.Frame();
    m.Tap(Key::Tab);
    EXPECT_EQ(m.focus(), "FreeCoins") << "once shown, Tab goes on from it";
}

TEST(FocusNavigation, AnOverlayThatAnswersTheKeysItselfKeepsThemFromTheMenuBehind) {
    GridMenu m;
    bool adShown = true;
    m.nav.overlays.push_back([&] { return adShown; });
    m.Tap(Key::Return);
    m.Tap(Key::Return);
    m.Tap(Key::Escape);
    EXPECT_EQ(m.focus(), "none");
    EXPECT_TRUE(m.pressed.empty());
    adShown = false;
    m.Tap(Key::Return);
    m.Tap(Key::Return);
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"TopLeft"}));
}

TEST(FocusNavigation, PauseResumesWhileThePauseDialogIsUpAndDoesNothingUnderAnotherDialog) {
    GridMenu m;
    SceneObject* paused = m.Element("Paused", nullptr, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    paused->AddComponent<Image>();
    m.button("Resume", paused, {0, 100});
    m.button("GoToMenu", paused, {0, -100});
    m.Frame();
    EXPECT_TRUE(m.nav.Pause());
    EXPECT_EQ(m.pressed, (std::vector<std::string>{"Resume"}));
    paused->SetActive(false);
    SceneObject* wrecked = m.Element("Wrecked", nullptr, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    wrecked->AddComponent<Image>();
    m.button("Restart", wrecked, {0, 0});
    m.Frame();
    m.pressed.clear();
    EXPECT_FALSE(m.nav.Pause()) << "the HUD's pause button is under the dialog";
    EXPECT_FALSE(m.nav.Back()) << "a dialog with no back button: nothing";
    EXPECT_TRUE(m.pressed.empty());
}

} // namespace
} // namespace engine
