// The transport side of the menu: the four modes with their locks and the highlighter, the mission
// lists (children of "SubLevels" in the fixed order Sports, Limo, Dog, Bike) and the day/night choice.
#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/NLevel_Selection.h"
#include "game/menus/Sub_Levels.h"
#include "game/scenes/garage_scene/menu_scene.h"
#include "game/scenes/garage_scene/menu_widgets.h"
#include "game/state/MissionNumbering.h"

namespace menu_screens {

using namespace ui_kit;
using namespace menu_widgets;

namespace {

constexpr const char* kSelection = "NLevel_Selection";

// One row feeds both the card and the mission list of a mode. The name is compared as text and
// built into object names and bindings, so changing it affects more than what is displayed. The
// buttonIndex is independent of the row's position: Bike is the third card but passes 3, and Dog
// is the fourth but passes 2.
struct Mode {
    const char* name; // Game_Manager.gameMode and the progress key
    const char* caption;
    const char* chapter;
    int buttonIndex; // what its button passes to SelectedModeIndex and SettingHighLighter
    glm::vec4 colour;
};

// In the order the player meets them; the highlighter's numbers are 0 Sports, 1 Limo, 2 Dog, 3 Bike.
constexpr Mode kModes[] = {
    {"Sports", "SPORTS", "CHAPTER 1", 0, engine::palette::kRed},
    {"Limo", "LIMO", "CHAPTER 2", 1, engine::palette::kPurple},
    {"Bike", "BIKE", "CHAPTER 3", 3, engine::palette::kOrange},
    {"Dog", "DOG", "CHAPTER 4", 2, engine::palette::kTeal},
};
// The mission lists under "SubLevels", child by child.
constexpr const char* kListOrder[] = {"Sports", "Limo", "Dog", "Bike"};

// Compares characters, not pointers, because one side is a string_view.
const Mode& modeNamed(std::string_view name) {
    for (const Mode& m : kModes)
        if (m.name == name) return m;
    // An unknown name falls back to the Sports row, so a misspelt entry in kListOrder would build
    // a second Sports list instead of failing.
    return kModes[0];
}

engine::SceneObject* buildModeCard(MenuScene& scene, engine::SceneObject* panel, NLevel_Selection& selection,
                                   const Mode& mode, float x) {
    // The card's object name, its lock's name and the SelectMode argument all come from mode.name,
    // while the visible text comes from caption and chapter.
    engine::SceneObject* card =
        Picture(panel, std::string(mode.name) + "Mode", Centre({x, 0}, {280, 340}), mode.colour, "button");
    auto* button = card->AddComponent<engine::Button>();
    Label(card, "Chapter", Centre({0, 110}, {260, 40}), mode.chapter, 24, colour::paper);
    Picture(card, "Emblem", Centre({0, 20}, {110, 110}), {1, 1, 1, 0.9f}, "wheel");
    Label(card, "Text", Centre({0, -80}, {260, 60}), mode.caption, 44, colour::paper);
    Label(card, "Line", Centre({0, -125}, {260, 34}),
          std::to_string(MissionNumbering::kMissionsPerMode) + " missions", 22, colour::paper);
    const std::string index = std::to_string(mode.buttonIndex);
    // One tap runs all four bindings. The last three are aimed at scene.modeSelection, which
    // BuildModeSelection therefore sets before it calls any helper.
    Bind(card, "NAudio_Manager PlayGenaralAudio", scene.audio);
    Bind(card, std::string(kSelection) + " SelectMode " + mode.name, scene.modeSelection);
    Bind(card, std::string(kSelection) + " SelectedModeIndex " + index, scene.modeSelection);
    Bind(card, std::string(kSelection) + " SettingHighLighter " + index, scene.modeSelection);
    // A mode whose first mission number is 0 stays open and gets no lock. The others start closed,
    // with a lock filling the card, and the selection keeps that lock so it can be switched off
    // later.
    if (MissionNumbering::FirstMissionOf(mode.name) > 0) {
        button->interactable = false; // until the mode's key exists
        engine::SceneObject* lock =
            Lock(card, std::string(mode.name) + "Lock", Fill(), Centre({0, 20}, {120, 120}));
        // The string_view makes this a comparison of text; two plain char pointers would be
        // compared by address.
        if (std::string_view(mode.name) == "Limo") selection.limoModeLock = lock;
        if (std::string_view(mode.name) == "Bike") selection.bikeModeLock = lock;
        if (std::string_view(mode.name) == "Dog") selection.dogModeLock = lock;
    }
    return card;
}

void buildModesPanel(MenuScene& scene, engine::SceneObject* levelsPanel, NLevel_Selection& selection) {
    engine::SceneObject* panel = Group(levelsPanel, "ModesPanel", Fill());
    Title(panel, "SELECT MODE");
    scene.earning2 =
        MoneyDisplay(panel, "EarningPanel2", "EarningText2", At({1.0f, 1.0f}, {-170, -60}, {260, 64}));
    engine::SceneObject* cards = Group(panel, "Modes", Centre({0, 10}, {1240, 360}));
    // Centres run -465, -155, 155, 465. With cards 280 wide and a step of 310 this leaves gaps of
    // 30 and keeps the row centred in its 1240 wide group.
    float x = -465;
    for (const Mode& mode : kModes) {
        engine::SceneObject* card = buildModeCard(scene, cards, selection, mode, x);
        engine::Button* button = ButtonOf(card);
        // Buttons are assigned by buttonIndex, not by loop position, so reordering kModes moves
        // the cards without mixing up these fields.
        if (mode.buttonIndex == 0) selection.sportModeButton = button;
        if (mode.buttonIndex == 1) selection.limoModeButton = button;
        if (mode.buttonIndex == 2) selection.dogModeButton = button;
        if (mode.buttonIndex == 3) selection.bikeModeButton = button;
        x += 310;
    }
    // Created after the cards so that it draws over them. Its size follows its parent, which for
    // now is the whole row, so it stays hidden until it is moved onto a button.
    engine::SceneObject* frame = Frame(cards, "Highlighter", 10, colour::accent, 8);
    selection.highLighter = frame->GetComponent<engine::RectTransform>();
    frame->SetActive(false);

    engine::SceneObject* next =
        Button(panel, "NextButton", At({1.0f, 0.0f}, {-170, 70}, {260, 84}), "NEXT", colour::go, 34);
    // Stored here because buildSubLevels later fetches this button from the selection to add its
    // bindings.
    selection.nextButton = next;
    next->SetActive(false);
    // Occupies exactly the same place as the active NEXT button. Only this greyed, unclickable one
    // is visible at the start; the two are meant to be swapped, not shown together.
    engine::SceneObject* waiting = Button(panel, "NextButtonLocked", At({1.0f, 0.0f}, {-170, 70}, {260, 84}),
                                          "NEXT", colour::locked, 34);
    ButtonOf(waiting)->interactable = false;
    selection.nextButton_2 = waiting;
    Label(panel, "Hint", At({0.5f, 0.0f}, {-120, 70}, {700, 40}), "Pick a mode, then press next", 26,
          colour::paper);
    engine::SceneObject* depot =
        Button(panel, "DepotJobsButton", Centre({0, -205}, {380, 64}), "DEPOT JOBS", colour::calm, 30);
    Bind(depot, "NAudio_Manager PlayNextButtonAudio", scene.audio);
    // The listener runs long after this function has returned, so it holds its own copy of the
    // world pointer and refers to no local variable.
    ButtonOf(depot)->AddListener(
        [world = &panel->world()] { world->LoadScene("DepotJobs", engine::LoadPath::loader); });

    engine::SceneObject* back = BackButton(panel, "ModesBack");
    Bind(back, "NAudio_Manager PlayBackButtonAudio", scene.audio);
    Bind(back, "NMain_Menu loadBool", scene.menu);
    Bind(back, "NMain_Menu BackToMainMenu", scene.menu);
}

// Five buttons fill the upper row, from x -440 to 440 in steps of 220. The lower row begins half a
// step further in, so four buttons there sit centred at -330, -110, 110 and 330. Index 5 is the
// first of them.
glm::vec2 missionPosition(int i) {
    if (i < 5) return {-440.0f + 220.0f * float(i), 60.0f};
    return {-330.0f + 220.0f * float(i - 5), -130.0f};
}

void buildMissionList(MenuScene& scene, engine::SceneObject* subLevels, const Mode& mode) {
    engine::SceneObject* list = Group(subLevels, std::string(mode.name) + "Levels", Fill());
    auto* missions = list->AddComponent<Sub_Levels>();
    Label(list, "Chapter", At({0.5f, 1.0f}, {0, -180}, {900, 44}),
          std::string(mode.caption) + " - " + mode.chapter, 30, colour::paper);
    // Buttons are labelled from 1 within their mode, but LoadGameplay receives the number counted
    // across modes. If first were 10, the third button would show 3 and pass 12.
    const int first = MissionNumbering::FirstMissionOf(mode.name);
    for (int i = 0; i < MissionNumbering::kMissionsPerMode; ++i) {
        engine::SceneObject* button =
            Picture(list, std::string(mode.name) + "Mission" + std::to_string(i + 1),
                    Centre(missionPosition(i), {180, 160}), mode.colour, "button");
        auto* b = button->AddComponent<engine::Button>();
        // Starts closed, matching the lock placed over it below.
        b->interactable = false;
        Label(button, "Text", Centre({0, 14}, {160, 80}), std::to_string(i + 1), 60, colour::paper);
        Label(button, "Line", Centre({0, -48}, {160, 36}), "LEVEL", 22, colour::paper);
        Bind(button, std::string(kSelection) + " LoadGameplay " + std::to_string(first + i),
             scene.modeSelection);
        // Button and lock are appended in the same pass, so index i in both lists means the same
        // mission. Adding to one without the other would shift every later pair.
        missions->levelButtons.emplace_back(b);
        missions->locks.emplace_back(Lock(button, button->name() + "Lock", Fill(), CornerIcon()));
    }
    list->SetActive(false);
}

void buildSubLevels(MenuScene& scene, engine::SceneObject* levelsPanel, NLevel_Selection& selection) {
    engine::SceneObject* subLevels =
        Picture(levelsPanel, "SubLevels", Fill(), {0.07f, 0.09f, 0.14f, 0.94f}, nullptr);
    // Has to exist before Switchable runs, because the fade takes its canvas group from the panel
    // at that moment.
    auto* group = subLevels->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    Switchable(subLevels);
    for (const char* name : kListOrder)
        buildMissionList(scene, subLevels, modeNamed(name));
    // Built after the four lists, so they keep child positions 0 to 3 under SubLevels while the
    // title and back button draw over them.
    engine::SceneObject* header = Group(subLevels, "Header", Fill());
    Title(header, "SELECT MISSION");
    engine::SceneObject* back = BackButton(header, "MissionsBack");
    Bind(back, "NAudio_Manager PlayBackButtonAudio", scene.audio);
    Bind(back, std::string(kSelection) + " BackToModeSelection", scene.modeSelection);
    subLevels->SetActive(false);
    selection.subLevelsParent = subLevels;
    // This is the same group the fade on SubLevels holds, so the selection and the fade act on one
    // alpha value.
    selection.subLevelParentCanvas = group;

    // The lists' parent has to be up before NextToSubLevels shows one of them.
    engine::SceneObject* next = selection.nextButton.get();
    Bind(next, "NAudio_Manager PlayNextButtonAudio", scene.audio);
    Show(next, subLevels);
    Bind(next, std::string(kSelection) + " NextToSubLevels", scene.modeSelection);
}

// The panel hangs under the mode selection screen rather than under levelsPanel, so it can be
// visible while levelsPanel is hidden. Its back button swaps the two again.
void buildEnvironmentPanel(MenuScene& scene, engine::SceneObject* levelsPanel, NLevel_Selection& selection) {
    engine::SceneObject* panel = Screen(scene.modeSelection, "EnvironmentPanel");
    Title(panel, "DAY OR NIGHT?");
    engine::SceneObject* day = Card(panel, "DayButton", Centre({-230, -10}, {400, 280}),
                                    engine::palette::kYellow, "DAY", "Sunny streets");
    Picture(day, "Sun", At({0.5f, 1.0f}, {0, -50}, {60, 60}), {1, 1, 1, 0.9f}, "circle");
    Bind(day, "NMain_Menu DayMode", scene.menu);
    engine::SceneObject* night = Card(panel, "NightButton", Centre({230, -10}, {400, 280}),
                                      engine::palette::kNavy, "NIGHT", "City lights");
    // Card draws both labels in dark ink, which would be hard to read on navy. The names must
    // match the ones Card gives its labels, since the lookup result is used without a null check.
    for (const char* label : {"Text", "Line"})
        night->FindChild(label)->GetComponent<engine::Text>()->color = colour::paper;
    Picture(night, "Moon", At({0.5f, 1.0f}, {0, -50}, {60, 60}), engine::palette::kNightGlass, "circle");
    Bind(night, "NMain_Menu NightMode", scene.menu);
    engine::SceneObject* back = BackButton(panel, "EnvironmentBack");
    Hide(back, panel);
    Show(back, levelsPanel);
    panel->SetActive(false);
    selection.environmentPanel = panel;
}

} // namespace

// The canvas, menu, audio and both parking buttons are read from the scene here, so they have to
// be filled in before this runs.
void BuildModeSelection(MenuScene& scene) {
    engine::SceneObject* screen = Screen(scene.canvas, "ModeSelection");
    scene.modeSelection = screen;
    screen->GetComponent<engine::CanvasGroup>()->alpha = 0.0f;
    auto* selection = screen->AddComponent<NLevel_Selection>();
    engine::SceneObject* levelsPanel = Switchable(Group(screen, "LevelsSelectionPanel", Fill()));
    selection->LevelsSelectionPanel = levelsPanel;
    // The order matters: this call creates the next button that buildSubLevels binds, and
    // buildSubLevels dereferences it at once.
    buildModesPanel(scene, levelsPanel, *selection);
    buildSubLevels(scene, levelsPanel, *selection);
    buildEnvironmentPanel(scene, levelsPanel, *selection);
    selection->ClassicParking = ButtonOf(scene.classicParking);
    selection->CityParking = ButtonOf(scene.cityParking);
    // The parking sets share the highlighter: 4 classic, 5 city.
    Bind(scene.classicParking, std::string(kSelection) + " SettingHighLighter 4", screen);
    Bind(scene.cityParking, std::string(kSelection) + " SettingHighLighter 5", screen);
    screen->SetActive(false);
}

} // namespace menu_screens
