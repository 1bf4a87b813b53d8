// Modes, missions and the highlighter of the transport mode screen.
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "game/menus/NLevel_Selection.h"
#include "game/menus/Sub_Levels.h"
#include "menu_world.h"

#include <map>

namespace {

// Goes from the Play button through the mode cards to the mission lists and checks what the
// progress keys open. Pressing a card stores the mode, the Next button opens that mode's list
// below "SubLevels", and pressing a mission hands its index to Game_Manager and shows the
// environment panel. Keys are set before the scene loads, and missions are counted only after a
// frame has run, because a list opens them just before its first frame. Game_Manager is one shared
// instance, whose mission and mode each new MenuWorld resets.
struct ModeSelection : ::testing::Test, MenuWorld {
    NLevel_Selection& Selection() { return *world.FindFirst<NLevel_Selection>(); }

    // The mode screen as the Play button leaves it.
    void OpenModeScreen() {
        Load("garage_scene");
        ASSERT_TRUE(Press("PlayButton"));
        // Covers the 1.1 s before the mode selection starts to appear and its fade-in after that.
        Seconds(2.2);
    }
    // Picks a mode and opens its mission list; the list opens its missions before its first frame.
    void OpenMissions(const std::string& modeCard) {
        ASSERT_TRUE(Press(modeCard));
        ASSERT_TRUE(Press("NextButton"));
        Frames(1);
    }
    // The index is the place below "SubLevels": Sports 0, Limo 1, Dog 2, Bike 3. Dog comes before
    // Bike here, although Bike's missions have the lower numbers.
    engine::SceneObject* List(std::size_t child) { return Find("SubLevels")->child(child); }
    int OpenMissionCount(std::size_t child) {
        int open = 0;
        for (const auto& button : List(child)->GetComponent<Sub_Levels>()->levelButtons)
            open += button->IsInteractable() ? 1 : 0;
        return open;
    }
};

TEST_F(ModeSelection, AFreshInstallOpensOnlyTheFirstSportsMission) {
    OpenModeScreen();
    EXPECT_TRUE(Interactable("SportsMode"));
    for (const char* mode : {"LimoMode", "BikeMode", "DogMode"}) {
        EXPECT_FALSE(Interactable(mode)) << mode;
        EXPECT_FALSE(Press(mode)) << "a locked mode takes no tap";
    }
    for (const char* lock : {"LimoLock", "BikeLock", "DogLock"})
        EXPECT_TRUE(Active(lock)) << lock;

    // The Next button is two objects, and the locked one stands in until a card has been picked.
    EXPECT_FALSE(Active("NextButton"));
    EXPECT_TRUE(Active("NextButtonLocked"));
    OpenMissions("SportsMode");
    EXPECT_EQ(Game_Manager::Instance()->gameMode, "Sports");
    EXPECT_EQ(OpenMissionCount(0), 1);
    EXPECT_FALSE(Find("SportsMission1Lock")->activeSelf());
    EXPECT_TRUE(Find("SportsMission2Lock")->activeSelf());
}

// The progress keys as the result dialogs leave them, and what the mode screen then opens.
TEST_F(ModeSelection, ProgressKeysOpenModesAndMissions) {
    // A key holds the highest open mission, counted from 0 across all modes with nine to a mode:
    // Sports starts at 0, Limo at 9, Bike at 18 and Dog at 27. The open count is the value minus
    // the start plus one, so Limo 13 gives 13 - 9 + 1 = 5 and Bike 26 gives 9.
    const struct {
        std::map<std::string, int> keys;
        const char* modeCard;
        std::size_t list;
        int openMissions;
    } cases[] = {
        {{{"Sports", 5}}, "SportsMode", 0, 6},
        {{{"Sports", 8}, {"Limo", 9}}, "LimoMode", 1, 1}, // just unlocked by Sports mission 8
        {{{"Sports", 8}, {"Limo", 13}}, "LimoMode", 1, 5},
        {{{"Sports", 8}, {"Limo", 17}, {"Bike", 26}}, "BikeMode", 3, 9},
        {{{"Sports", 8}, {"Limo", 17}, {"Bike", 26}, {"Dog", 27}}, "DogMode", 2, 1},
        {{{"Sports", 8}, {"Limo", 17}, {"Bike", 26}, {"Dog", 35}}, "DogMode", 2, 9},
    };
    for (const auto& c : cases) {
        // Each case gets its own world and store, so the keys of one row cannot unlock anything in
        // the next.
        MenuWorld fresh;
        for (const auto& [key, value] : c.keys)
            fresh.prefs->SetInt(key, value);
        fresh.Load("garage_scene");
        ASSERT_TRUE(fresh.Press("PlayButton"));
        fresh.Seconds(2.2);
        // What counts for a mode is that its key exists, not its value.
        for (const char* mode : {"Limo", "Bike", "Dog"})
            EXPECT_EQ(fresh.Interactable(std::string(mode) + "Mode"), c.keys.contains(mode))
                << mode << " opens exactly when its key exists";
        ASSERT_TRUE(fresh.Press(c.modeCard));
        ASSERT_TRUE(fresh.Press("NextButton"));
        fresh.Frames(1);
        engine::SceneObject* list = fresh.Find("SubLevels")->child(c.list);
        EXPECT_TRUE(list->activeInHierarchy()) << c.modeCard;
        int open = 0;
        for (const auto& button : list->GetComponent<Sub_Levels>()->levelButtons)
            open += button->IsInteractable() ? 1 : 0;
        EXPECT_EQ(open, c.openMissions) << c.modeCard;
    }
}

TEST_F(ModeSelection, TheMissionListsKeepTheirFixedOrderAndPassGlobalIndices) {
    // 35 is the last index of the last mode, so it lies beyond the range of the other three, whose
    // ninth mission must be open all the same.
    for (const char* key : {"Sports", "Limo", "Bike", "Dog"})
        prefs->SetInt(key, 35); // everything open
    OpenModeScreen();
    const struct {
        const char* card;
        std::size_t child;
        const char* list;
        const char* mode;
        int firstIndex;
    } modes[] = {{"SportsMode", 0, "SportsLevels", "Sports", 0},
                 {"LimoMode", 1, "LimoLevels", "Limo", 9},
                 {"DogMode", 2, "DogLevels", "Dog", 27},
                 {"BikeMode", 3, "BikeLevels", "Bike", 18}};
    for (const auto& m : modes) {
        // Closes the list left open by the round before; the check below expects a single active
        // list.
        Selection().DisableAllChilds();
        ASSERT_TRUE(Press(m.card));
        ASSERT_TRUE(Press("NextButton"));
        Frames(1);
        EXPECT_EQ(List(m.child)->name(), m.list);
        EXPECT_TRUE(List(m.child)->activeInHierarchy());
        for (std::size_t other = 0; other < 4; ++other)
            EXPECT_TRUE(other == m.child || !List(other)->activeSelf()) << m.card << " shows list " << other;
        ASSERT_TRUE(Press(std::string(m.mode) + "Mission9"));
        // Missions are numbered from 1 on the buttons and from 0 in the game, so mission 9 is the
        // mode's first index plus 8: for Bike, 18 + 8 = 26.
        EXPECT_EQ(Game_Manager::Instance()->missionNumber, m.firstIndex + 8) << m.card;
        EXPECT_TRUE(Active("EnvironmentPanel"));
        EXPECT_FALSE(Active("LevelsSelectionPanel"));
        // The mission press swapped these two panels. They are swapped back so that the next round
        // can reach its cards and list.
        Find("EnvironmentPanel")->SetActive(false);
        Find("LevelsSelectionPanel")->SetActive(true);
    }
}

TEST_F(ModeSelection, PickingAModeRemembersItAndTheHighlighterFramesTheButton) {
    // Without this key the Limo card is locked and would take no tap.
    prefs->SetInt("Limo", 9);
    OpenModeScreen();
    engine::SceneObject* highlighter = Find("Highlighter");
    EXPECT_FALSE(highlighter->activeInHierarchy());
    ASSERT_TRUE(Press("LimoMode"));
    EXPECT_EQ(Selection().selectedMode, "Limo");
    EXPECT_EQ(prefs->GetString("SelectedMode"), "Limo");
    EXPECT_EQ(prefs->GetInt("LastModeSelectedIndex"), 1);
    EXPECT_TRUE(highlighter->activeInHierarchy());
    // The highlighter is made a child of the pressed card, so its local scale must be 1 to match
    // the card's size.
    EXPECT_EQ(highlighter->parent(), Find("LimoMode"));
    EXPECT_EQ(highlighter->transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(Active("NextButton"));
    EXPECT_FALSE(Active("NextButtonLocked"));

    // From code, with nothing pressed since, it lands on the numbered button.
    engine::UiOf(world).SetSelected(nullptr);
    // With nothing selected the index alone decides, and 0 is the Sports card.
    Selection().SettingHighLighter(0);
    EXPECT_EQ(highlighter->parent(), Find("SportsMode"));
}

TEST_F(ModeSelection, BackFromTheMissionsFadesThemOutAndClosesEveryList) {
    OpenModeScreen();
    OpenMissions("SportsMode");
    Seconds(1.0);
    EXPECT_EQ(Find("SubLevels")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    ASSERT_TRUE(Press("MissionsBack"));
    // The fade out lasts slightly longer than this: the object is still active after 1.0 s and is
    // off two frames later.
    Seconds(1.0);
    EXPECT_TRUE(Active("SubLevels")) << "still fading";
    Frames(2);
    EXPECT_FALSE(Find("SubLevels")->activeSelf());
    // Looks at the list's own flag, as an inactive parent alone would hide a list that is still
    // switched on and would show again with it.
    EXPECT_FALSE(List(0)->activeSelf());
}

TEST_F(ModeSelection, AnUnknownModeOpensNoListButStillFades) {
    OpenModeScreen();
    Find("SubLevels")->SetActive(true);
    // Written straight into the field, since no card offers such a mode.
    Selection().selectedMode = "Tractor";
    // A known value, so that the check after the call can tell that the unknown mode did not
    // overwrite it.
    Game_Manager::Instance()->gameMode = "Sports";
    Selection().NextToSubLevels();
    EXPECT_EQ(Game_Manager::Instance()->gameMode, "Sports");
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(List(i)->activeSelf());
    Seconds(1.1);
    EXPECT_EQ(Find("SubLevels")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(ModeSelection, TheRewardHandlerPaysThroughTheMenuAndGetFreeCashDoesNothing) {
    OpenModeScreen();
    const int before = prefs->GetInt("Earning");
    Selection().GetFreeCash();
    EXPECT_EQ(prefs->GetInt("Earning"), before);
    // Called directly, because raising the ad event would reach the menu's own handler as well.
    Selection().OnRewardedAdCompleted();
    EXPECT_EQ(prefs->GetInt("Earning"), before + 1000);
}

} // namespace
