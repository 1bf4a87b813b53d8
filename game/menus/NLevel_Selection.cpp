/*
 * Drives the path from picking a transport mode to picking a mission. On start the stored progress
 * keys decide which mode buttons are unlocked; a pick is then kept both in selectedMode and in the
 * preference store. Moving on copies the mode to Game_Manager, opens the matching mission list and
 * fades the list canvas in, while going back fades it out and switches the lists off afterwards.
 * Choosing a mission records its number and brings up the environment panel, without loading a
 * scene here.
 */
#include "game/menus/NLevel_Selection.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/ui_system.h"
#include "game/menus/MenuActions.h"
#include "game/menus/NMain_Menu.h"
#include "game/state/Game_Manager.h"
#include "game/state/NAudio_Manager.h"

namespace {

// A mode's mission list among the children of subLevelsParent: Sports, Limo, Dog, Bike.
int listChildOf(const std::string& mode) {
    // The numbers are child positions under subLevelsParent, so reordering those children in the
    // scene means changing this mapping as well.
    if (mode == "Sports") return 0;
    if (mode == "Limo") return 1;
    if (mode == "Dog") return 2;
    if (mode == "Bike") return 3;
    // -1 marks an unknown mode; NextToSubLevels tests for it before using the index.
    return -1;
}

// Bounds the loop in DisableAllChilds: a fifth or later child of subLevelsParent is not switched
// off individually.
constexpr int kMissionLists = 4;

// Puts `frame` on `target`'s position and makes it `target`'s child.
void moveOnto(engine::SceneObject& frame, engine::SceneObject& target) {
    frame.transform().setPosition(target.transform().position());
    frame.SetParent(&target, true);
}

} // namespace

void NLevel_Selection::OnStart() { UpdateMode(); }

void NLevel_Selection::UpdateMode() {
    engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "opening the modes");
    if (!prefs) return;
    // The table holds references to the component's own fields, so the loop works on the real
    // buttons and locks. Sports has no row because it has no lock to lift.
    const struct {
        const char* key;
        engine::Ref<engine::Button>& button;
        engine::Ref<engine::SceneObject>& lock;
    } modes[] = {{"Limo", limoModeButton, limoModeLock},
                 {"Dog", dogModeButton, dogModeLock},
                 {"Bike", bikeModeButton, bikeModeLock}};
    for (const auto& mode : modes) {
        // Only the key's presence counts, not its value: a stored 0 opens the mode too.
        if (!prefs->HasKey(mode.key)) continue; // a closed mode keeps its locked look
        if (mode.button) mode.button->interactable = true;
        MenuActions::SetActive(mode.lock.get(), false);
    }
}

void NLevel_Selection::SelectMode(std::string name) {
    if (highLighter) highLighter->sceneObject().SetActive(true);
    // The field is set before the store is asked for, so the choice still works for this screen
    // when there is no store.
    selectedMode = name;
    if (engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "remembering the mode"))
        prefs->SetString("SelectedMode", name);
    MenuActions::SetActive(nextButton.get(), true);
    MenuActions::SetActive(nextButton_2.get(), false);
}

void NLevel_Selection::SelectedModeIndex(int index) {
    // This only records the index; the highlighter is moved separately by SettingHighLighter.
    if (engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "remembering the mode button"))
        prefs->SetInt("LastModeSelectedIndex", index);
}

engine::Button* NLevel_Selection::highlighterTarget(int num) const {
    switch (num) {
    case 0:
        return sportModeButton.get();
    case 1:
        return limoModeButton.get();
    case 2:
        return dogModeButton.get();
    case 3:
        return bikeModeButton.get();
    case 4:
        return ClassicParking.get();
    case 5:
        return CityParking.get();
    // Any other number gives null, as does a button reference that is not set; SettingHighLighter
    // logs the same warning for both.
    default:
        return nullptr;
    }
}

// Places the frame in two passes: first on the button for the number, then on the object the UI
// has selected, if there is one. The second pass wins, so with num 1 and the Dog button selected
// the frame ends on Dog.
void NLevel_Selection::SettingHighLighter(int num) {
    if (!highLighter) return;
    engine::SceneObject& frame = highLighter->sceneObject();
    // The frame is shown even when neither pass finds a target; it then stays where it was.
    frame.SetActive(true);
    if (engine::Button* target = highlighterTarget(num))
        moveOnto(frame, target->sceneObject());
    else
        engine::Log::Warning("NLevel_Selection.SettingHighLighter: no button for " + std::to_string(num));
    // Then onto whatever the player just pressed, which is where the eye is.
    if (engine::SceneObject* focused = engine::UiOf(world()).selected(); focused && focused != &frame)
        moveOnto(frame, *focused);
    // Changing parents can leave another local scale behind; 1 makes the frame follow the scale of
    // its new parent.
    frame.transform().setLocalScale(glm::vec3(1.0f));
}

// Works from the selectedMode field, not from the stored preference. An unknown mode name leaves
// gameMode and the lists alone, yet the canvas still fades in.
void NLevel_Selection::NextToSubLevels() {
    const int child = listChildOf(selectedMode);
    if (child >= 0) {
        Game_Manager::Instance()->gameMode = selectedMode;
        // The cast to an unsigned index is valid because negative values were ruled out above. A
        // parent with too few children simply shows no list.
        if (subLevelsParent && std::size_t(child) < subLevelsParent->childCount())
            subLevelsParent->child(std::size_t(child))->SetActive(true);
    }
    if (subLevelParentCanvas) MenuActions::FadeGroup(*this, *subLevelParentCanvas, 1.0f, kListFadeSeconds);
}

void NLevel_Selection::BackToModeSelection() {
    if (subLevelParentCanvas) MenuActions::FadeGroup(*this, *subLevelParentCanvas, 0.0f, kListFadeSeconds);
    // The delay of 1.01 s is just longer than the 1 s fade, so the lists are switched off once
    // they are already invisible rather than vanishing halfway. The string must stay equal to the
    // method's registered name.
    Invoke("DisableAllChilds", kListsDisableDelay);
}

void NLevel_Selection::DisableAllChilds() {
    if (!subLevelsParent) return;
    for (std::size_t i = 0; i < kMissionLists && i < subLevelsParent->childCount(); ++i)
        subLevelsParent->child(i)->SetActive(false);
    // The parent goes off last, after its lists, so that turning it on again does not bring back a
    // previously opened list.
    subLevelsParent->SetActive(false);
}

void NLevel_Selection::LoadGameplay(int levelNumber) {
    MenuActions::PlayNextButtonCue();
    // The number goes to the shared Game_Manager because the choice is needed beyond this screen.
    // The scene itself is loaded later, by DayMode or NightMode of NMain_Menu.
    Game_Manager::Instance()->missionNumber = levelNumber;
    MenuActions::SetActive(environmentPanel.get(), true);
    MenuActions::SetActive(LevelsSelectionPanel.get(), false);
}

void NLevel_Selection::OnRewardedAdCompleted() {
    // Sound and payment are independent: a missing audio manager does not stop the reward, and a
    // missing menu does not stop the sound.
    if (NAudio_Manager* audio = NAudio_Manager::Instance.get()) audio->PlayEventSuccessAudio();
    // The money goes through the menu's AddEarning so that the stored sum and the labels change
    // together.
    if (NMain_Menu::Instance) NMain_Menu::Instance->AddEarning(kEventSuccessReward);
}

void NLevel_Selection::GetFreeCash() {}

namespace {
const auto registered = engine::Reflect<NLevel_Selection>("NLevel_Selection")
                            .Field("subLevelsParent", &NLevel_Selection::subLevelsParent)
                            .Field("subLevelParentCanvas", &NLevel_Selection::subLevelParentCanvas)
                            .Field("limoModeLock", &NLevel_Selection::limoModeLock)
                            .Field("dogModeLock", &NLevel_Selection::dogModeLock)
                            .Field("bikeModeLock", &NLevel_Selection::bikeModeLock)
                            .Field("sportModeButton", &NLevel_Selection::sportModeButton)
                            .Field("limoModeButton", &NLevel_Selection::limoModeButton)
                            .Field("dogModeButton", &NLevel_Selection::dogModeButton)
                            .Field("bikeModeButton", &NLevel_Selection::bikeModeButton)
                            .Field("ClassicParking", &NLevel_Selection::ClassicParking)
                            .Field("CityParking", &NLevel_Selection::CityParking)
                            .Field("nextButton", &NLevel_Selection::nextButton)
                            .Field("nextButton_2", &NLevel_Selection::nextButton_2)
                            .Field("highLighter", &NLevel_Selection::highLighter)
                            .Field("selectedMode", &NLevel_Selection::selectedMode)
                            .Field("LevelsSelectionPanel", &NLevel_Selection::LevelsSelectionPanel)
                            .Field("environmentPanel", &NLevel_Selection::environmentPanel)
                            .Op("SelectMode", &NLevel_Selection::SelectMode)
                            .Op("SelectedModeIndex", &NLevel_Selection::SelectedModeIndex)
                            .Op("SettingHighLighter", &NLevel_Selection::SettingHighLighter)
                            .Op("UpdateMode", &NLevel_Selection::UpdateMode)
                            .Op("NextToSubLevels", &NLevel_Selection::NextToSubLevels)
                            .Op("BackToModeSelection", &NLevel_Selection::BackToModeSelection)
                            .Op("DisableAllChilds", &NLevel_Selection::DisableAllChilds)
                            .Op("LoadGameplay", &NLevel_Selection::LoadGameplay)
                            .Op("OnRewardedAdCompleted", &NLevel_Selection::OnRewardedAdCompleted)
                            .Op("GetFreeCash", &NLevel_Selection::GetFreeCash);
} // namespace
