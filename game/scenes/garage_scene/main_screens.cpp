// The first screens of the menu: the main buttons, the choice between parking and transport, and the
// parking sets.
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/menus/ShopAnimation_Button.h"
#include "game/scenes/garage_scene/menu_scene.h"
#include "game/scenes/garage_scene/menu_widgets.h"
#include "game/state/LoadingEnable.h"
#include "game/world/ScaleAnimation.h"

namespace menu_screens {

using namespace ui_kit;
using namespace menu_widgets;

namespace {

// The first word of a binding string is the component's type name and the second its method, as in
// "NMain_Menu RateUS". The target object passed to Bind carries that component.
constexpr const char* kMenu = "NMain_Menu";

void buildLogo(engine::SceneObject* screen) {
    // Clear of the top banner in the middle.
    engine::SceneObject* logo = Group(screen, "Logo", At({0.0f, 1.0f}, {270, -105}, {420, 170}));
    Panel(logo, "Badge", Centre({0, 20}, {400, 110}), colour::accent);
    KeepVerbatim(Label(logo, "Name", Centre({0, 20}, {380, 100}), "TOWLINE", 76, colour::ink)); // the brand
    Label(logo, "Tagline", Centre({0, -62}, {400, 40}), "TRANSPORT & PARKING", 26, colour::paper);
}

// A wide button of the bottom row: an icon and a caption.
engine::SceneObject* rowButton(engine::SceneObject* screen, const std::string& name, float x,
                               const char* icon, const std::string& caption, glm::vec4 colour) {
    engine::SceneObject* button =
        Button(screen, name, At({0.0f, 0.0f}, {x, 70}, {240, 72}), caption, colour, 21);
    // Moves the caption aside for the icon. On the 240 wide button the icon covers 14 to 54 from
    // the left edge, and a 180 wide caption centred at 120 + 24 = 144 starts at 54, so the two
    // just touch.
    button->FindChild("Text")->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {24, 0}, {180, 60});
    Picture(button, "Icon", At({0.0f, 0.5f}, {34, 0}, {40, 40}), colour::ink, icon);
    return button;
}

void buildFreeCoins(MenuScene& scene, engine::SceneObject* screen) {
    engine::SceneObject* free = Button(screen, "FreeCoinsButton", At({1.0f, 1.0f}, {-170, -140}, {260, 64}),
                                       "FREE COINS", colour::go, 26);
    free->FindChild("Text")->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {22, 0}, {200, 60});
    auto* pulse = Picture(free, "Coin", At({0.0f, 0.5f}, {34, 0}, {40, 40}), colour::money, "coin")
                      ->AddComponent<ScaleAnimation>();
    pulse->scaleUp = 1.25f;
    pulse->animTime = 0.45f;
    // The animation is given the button's own rect, so it acts on the whole button, while the
    // ScaleAnimation above sits on the coin picture alone.
    free->AddComponent<ShopAnimation_Button>()->rect = free->GetComponent<engine::RectTransform>();
    Bind(free, std::string(kMenu) + " ShowRewardAd", scene.menu);
}

} // namespace

// Needs the canvas, audio and menu fields of the scene, and fills mainButtons and earning. It must
// run before BuildParkingPanels, which refers to mainButtons.
void BuildMainButtons(MenuScene& scene) {
    engine::SceneObject* screen = Screen(scene.canvas, "MenuButtons");
    scene.mainButtons = screen;
    buildLogo(screen);
    scene.earning =
        MoneyDisplay(screen, "EarningPanel", "EarningText", At({1.0f, 1.0f}, {-170, -60}, {260, 64}));
    buildFreeCoins(scene, screen);

    engine::SceneObject* play = Primary(
        Button(screen, "PlayButton", At({0.0f, 0.5f}, {290, 40}, {420, 110}), "PLAY", colour::accent, 54));
    Bind(play, "NAudio_Manager PlayNextButtonAudio", scene.audio);
    Bind(play, std::string(kMenu) + " NextToLevelSelection", scene.menu);
    engine::SceneObject* parking =
        Button(screen, "ParkingButton", At({0.0f, 0.5f}, {290, -90}, {420, 96}), "PARKING", colour::calm, 44);
    Bind(parking, "NAudio_Manager PlayNextButtonAudio", scene.audio);
    Bind(parking, std::string(kMenu) + " ParkingOrTransportMethod", scene.menu);
    engine::SceneObject* hangar = Button(screen, "HangarButton", At({0.0f, 0.5f}, {290, -195}, {420, 76}),
                                         "HANGAR", colour::panelLight, 34);
    Bind(hangar, "NAudio_Manager PlayNextButtonAudio", scene.audio);
    // Captures the world pointer and not the scene, because MenuScene is a local of the function
    // that builds the menu and no longer exists when the button is pressed.
    hangar->GetComponent<engine::Button>()->AddListener(
        [world = &screen->world()] { world->LoadScene("AircraftShowcase", engine::LoadPath::loader); });

    // Gets no action here, and neither does ExitButton, since the dialogs they open are built
    // later. The row's centres are 255 apart and its buttons 240 wide, which leaves gaps of 15.
    rowButton(screen, "SettingsButton", 150, "gear", "SETTINGS", colour::panelLight);
    Bind(rowButton(screen, "RateButton", 405, "star", "RATE US", colour::panelLight),
         std::string(kMenu) + " RateUS", scene.menu);
    Bind(rowButton(screen, "MoreGamesButton", 660, "play", "MORE GAMES", colour::panelLight),
         std::string(kMenu) + " MoreApps", scene.menu);
    rowButton(screen, "ExitButton", 915, "cross", "EXIT", colour::stop);
    BuildMoreAppsRectangle(scene);
}

// Builds two steps of one path: the choice screen leads to the parking sets, and each back button
// returns one step, from the sets to the choice and from the choice to the main buttons. Both
// screens are left inactive at the end, so the menu opens on the main buttons.
void BuildParkingPanels(MenuScene& scene) {
    // Parking or transport.
    engine::SceneObject* choice = Screen(scene.canvas, "ParkingOrTransport");
    scene.parkingOrTransport = choice;
    Title(choice, "CHOOSE YOUR DRIVE");
    engine::SceneObject* transport = Card(choice, "TransportChoice", Centre({-230, -10}, {400, 280}),
                                          colour::accent, "TRANSPORT", "Tow, fly and deliver");
    // Hiding the choice is attached to the card itself, ahead of the menu's method. The parking
    // card below has no such step and relies on the menu method alone.
    Hide(transport, choice);
    Bind(transport, std::string(kMenu) + " NextToLevelSelection", scene.menu);
    engine::SceneObject* parking = Card(choice, "ParkingChoice", Centre({230, -10}, {400, 280}), colour::calm,
                                        "PARKING", "Park in tight bays");
    Bind(parking, std::string(kMenu) + " ParkingModesMethod", scene.menu);
    engine::SceneObject* back = BackButton(choice, "ParkingChoiceBack");
    // Leaving the choice takes three actions on one button: the menu's loadBool, showing the main
    // buttons and hiding this screen. All three belong together if the button is replaced.
    Bind(back, std::string(kMenu) + " loadBool", scene.menu);
    Show(back, scene.mainButtons);
    Hide(back, choice);
    choice->SetActive(false);

    // The two parking sets. Each set button's first child is its lock.
    engine::SceneObject* sets = Screen(scene.canvas, "ParkingModes");
    scene.parkingModes = sets;
    Title(sets, "PARKING");
    Label(sets, "Hint", At({0.5f, 1.0f}, {0, -175}, {900, 40}), "Pick a set of ten levels", 28,
          colour::paper);
    const struct {
        const char* name;
        float x;
        glm::vec4 colour;
        const char* caption;
        const char* line;
        const char* method;
        int highlighter;
        // Address of the scene field that receives the finished button, which lets one loop fill
        // cityParking and classicParking. Both are later handed to ParkingModeLockManager.
        engine::SceneObject** slot;
    } setButtons[] = {
        {"CityParking", -230, colour::go, "CITY", "Streets and car parks", "CityParkingLevelsMethod", 5,
         &scene.cityParking},
        {"ClassicParking", 230, colour::accent, "CLASSIC", "Cones and tight turns",
         "ClassicParkingLevelsMethod", 4, &scene.classicParking},
    };
    for (const auto& s : setButtons) {
        const Placement where = Centre({s.x, -10}, {380, 240});
        engine::SceneObject* set = Picture(sets, s.name, where, s.colour, "button");
        // The set is a picture with a Button component added by hand. The kit's Button brings a
        // Text child of its own, and that would come ahead of the lock.
        set->AddComponent<engine::Button>();
        // Must stay ahead of the two labels, because creation order makes it the first child. It
        // covers the whole set button and starts inactive, so a set looks open until something
        // switches its lock on.
        Lock(set, std::string(s.name) + "Lock", Fill(), Centre({0, 0}, {120, 120}))->SetActive(false);
        Label(set, "Text", Centre({0, 30}, {360, 80}), s.caption, 46, colour::ink);
        Label(set, "Line", Centre({0, -50}, {360, 40}), s.line, 24, colour::ink);
        Bind(set, "NAudio_Manager PlayGenaralAudio", scene.audio);
        // Joins the component name with the table's method, so the city row binds "NMain_Menu
        // CityParkingLevelsMethod".
        Bind(set, std::string(kMenu) + " " + s.method, scene.menu);
        *s.slot = set;
    }
    // The highlighter's moves are bound once the mode screen that owns it exists.
    scene.nextBtn1 =
        Button(sets, "NextBtn1", At({1.0f, 0.0f}, {-170, 70}, {260, 84}), "NEXT", colour::locked, 34);
    ButtonOf(scene.nextBtn1)->interactable = false;
    scene.nextBtn2 =
        Button(sets, "NextBtn2", At({1.0f, 0.0f}, {-170, 70}, {260, 84}), "NEXT", colour::go, 34);
    Bind(scene.nextBtn2, "NAudio_Manager PlayNextButtonAudio", scene.audio);
    Bind(scene.nextBtn2, std::string(kMenu) + " NextBtn_2", scene.menu);
    // Pressing the working button also closes the sets screen, in addition to the sound and the
    // menu's own NextBtn_2 step.
    Hide(scene.nextBtn2, sets);
    scene.nextBtn2->SetActive(false);
    engine::SceneObject* setsBack = BackButton(sets, "ParkingModesBack");
    Hide(setsBack, sets);
    Show(setsBack, choice);
    sets->SetActive(false);
}

} // namespace menu_screens
