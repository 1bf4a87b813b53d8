/*
 * Runs the garage menu: stored money, ads and the switching between panels. Activation settles the
 * first-run grant, refreshes the labels and subscribes to rewarded ads; deactivation ends the
 * subscription. Money changes after the grant pass through changeEarning, which rewrites the
 * stored sum and then the labels. Panels change by fades combined with delayed calls, where
 * isActive tells the delayed call what state the main buttons should end in. Choices for later
 * scenes are left in class-wide fields or in Game_Manager before a scene is loaded.
 */
#include "game/menus/NMain_Menu.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/prefs/preference_store.h"
#include "engine/tween/tween.h"
#include "game/ads/IAdManager.h"
#include "game/menus/DeviceMemory.h"
#include "game/menus/MenuActions.h"
#include "game/services/StoreLink.h"
#include "game/state/GameConfig.h"
#include "game/state/Game_Manager.h"

#include <exception>

using MenuActions::SetActive;

namespace {

constexpr float kPanelFadeSeconds = 1.0f;
// Counted from the button press: the main buttons need 1.0 s to fade out, so mode selection starts
// 0.1 s after they are gone and is fully visible at 2.1 s.
constexpr float kModeSelectionFadeDelay = 1.1f;
constexpr float kMenuButtonsFadeDelay = 0.1f;

// The ad calls made while the menu wakes up and goes to sleep never stop it.
template <class Call>
void guarded(const char* what, Call call) {
    // Anything thrown by the call ends here as a debug log entry, so the rest of OnActivated or
    // OnDeactivated still runs.
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Debug(std::string("NMain_Menu: ") + what + " failed: " + e.what());
    } catch (...) {
        engine::Log::Debug(std::string("NMain_Menu: ") + what + " failed");
    }
}

// An unset group becomes a null object, which SetActive ignores, so callers need no check of their
// own.
engine::SceneObject* objectOf(const engine::Ref<engine::CanvasGroup>& group) {
    return group ? &group->sceneObject() : nullptr;
}

} // namespace

// Set at creation, before OnStart, so other components can reach the menu early. They still have
// to test for null, since OnDestroyed clears it.
void NMain_Menu::OnCreated() { Instance = this; }

void NMain_Menu::OnActivated() {
    // The grant comes before the refresh, so a new player sees the starting money and not the sum
    // from before it.
    RunFirstTime();
    UpdateEarning();
    // Every activation subscribes again, so it needs the matching Remove in OnDeactivated;
    // otherwise one ad could be paid more than once after the menu was switched off and on.
    guarded("subscribing to rewarded ads",
            [this] { IAdManager::OnRewardedAdCompleteEvent.Add(this, &NMain_Menu::CoinsReward); });
    guarded("showing the top banner", [] {
        if (IAdManager::Instance) IAdManager::Instance->ShowCenterTopBanner();
    });
}

void NMain_Menu::OnStart() {
    engine::DisplayOf(world()).SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // Read once here and compared by ShowAd later.
    PhoneMemorySize = SystemMemoryMegabytes();
    // The field is class-wide and survives scene changes, so a value left by an earlier visit has
    // to be reset.
    isLoad = false;
}

void NMain_Menu::OnDeactivated() {
    // Uses the same object and method as the Add in OnActivated. While the menu is inactive,
    // completed ads do not reach CoinsReward.
    guarded("unsubscribing from rewarded ads",
            [this] { IAdManager::OnRewardedAdCompleteEvent.Remove(this, &NMain_Menu::CoinsReward); });
}

void NMain_Menu::OnDestroyed() {
    // Cleared only if it still points here: when a newer menu has already been created, destroying
    // the old one must not wipe the newer pointer.
    if (Instance == this) Instance = nullptr;
}

// ---- money ---------------------------------------------------------------------------------------

void NMain_Menu::UpdateEarning() {
    engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "showing the money");
    if (!prefs) return;
    // Read afresh from the store on each refresh, so the labels follow the stored sum and not a
    // cached copy. Both labels get the same text, for example "1100$".
    const std::string shown = MenuActions::Dollars(prefs->GetInt("Earning"));
    if (earningText) earningText->text = shown;
    if (earningText_2) earningText_2->text = shown;
}

void NMain_Menu::changeEarning(int delta) {
    engine::PreferenceStore* prefs =
        MenuActions::Prefs(*this, "changing Earning by " + std::to_string(delta));
    if (!prefs) return;
    // Reads, adds and writes back: with 500 stored, a delta of -200 leaves 300. The refresh must
    // come after the write, because it reads the same key.
    prefs->SetInt("Earning", prefs->GetInt("Earning") + delta);
    UpdateEarning();
}

void NMain_Menu::AddEarning(int addition) { changeEarning(addition); }

// Expects the amount as a positive number and negates it; passing -50 would add 50.
void NMain_Menu::DetuctEarning(int detuction) { changeEarning(-detuction); }

void NMain_Menu::CoinsReward() { changeEarning(kRewardedAdEarning); }

void NMain_Menu::RunFirstTime() {
    engine::PreferenceStore* prefs = MenuActions::Prefs(*this, "the first-run grant");
    // Any value other than 1 counts as a first run, and without a store nothing is granted.
    if (!prefs || prefs->GetInt("1st_time") == 1) return;
    prefs->SetInt("1st_time", 1);
    // This sets the sum instead of adding to it, so it must stay behind the flag check: run again,
    // it would reset the player's money to 100.
    prefs->SetInt("Earning", kFirstRunEarning);
    UpdateEarning();
}

// ---- ads and store pages -------------------------------------------------------------------------

void NMain_Menu::ShowRewardAd() {
    if (IAdManager::Instance) IAdManager::Instance->ShowPrimaryRewardedAd();
}

void NMain_Menu::ShowAd() {
    // The comparison is strict: a device reporting exactly 1024 megabytes gets no interstitial
    // here. PhoneMemorySize is filled in by OnStart.
    if (IAdManager::Instance && PhoneMemorySize > kMemoryForInterstitials)
        IAdManager::Instance->ShowPrimaryInterstitial();
}

void NMain_Menu::RateUS() { StoreLink::Open(world(), StoreLink::AppDetailsLink(GameConfig::Current())); }

void NMain_Menu::MoreApps() { StoreLink::Open(world(), Game_Manager::Instance()->moreAppsLink); }

// ---- main buttons and mode selection -------------------------------------------------------------

void NMain_Menu::NextToLevelSelection() {
    if (IAdManager::Instance) IAdManager::Instance->ShowPrimaryInterstitial();
    // Must be set by the time the delayed ActivateMenuBttons fires, because that method takes no
    // argument and reads this field to decide between on and off.
    isActive = false;
    if (menuButtons) MenuActions::FadeGroup(*this, *menuButtons, 0.0f, kPanelFadeSeconds);
    // Fires when the fade-out ends, so the buttons are switched off only after they have become
    // transparent.
    Invoke("ActivateMenuBttons", kPanelFadeSeconds);
    if (modelSelection) {
        // The object is activated at once although its fade waits 1.1 s; the delay postpones only
        // the change of alpha.
        modelSelection->sceneObject().SetActive(true);
        MenuActions::FadeGroup(*this, *modelSelection, 1.0f, kPanelFadeSeconds)
            .SetDelay(kModeSelectionFadeDelay);
    }
}

// The reverse of NextToLevelSelection, with the two fades overlapping: mode selection fades out
// from 0 to 1 s and the main buttons fade in from 0.1 to 1.1 s.
void NMain_Menu::BackToMainMenu() {
    if (modelSelection) MenuActions::FadeGroup(*this, *modelSelection, 0.0f, kPanelFadeSeconds);
    // Also covers a quick return: an ActivateMenuBttons call still pending from
    // NextToLevelSelection now reads true and leaves the buttons on.
    isActive = true;
    if (menuButtons)
        MenuActions::FadeGroup(*this, *menuButtons, 1.0f, kPanelFadeSeconds).SetDelay(kMenuButtonsFadeDelay);
    // Called directly this time, since the buttons have to be active for their fade-in to be seen.
    ActivateMenuBttons();
    // Mode selection stays active until its own fade-out is over, then goes off.
    Invoke("DisableModeSelection", kPanelFadeSeconds);
}

void NMain_Menu::ActivateMenuBttons() { SetActive(objectOf(menuButtons), isActive); }

void NMain_Menu::DisableModeSelection() { SetActive(objectOf(modelSelection), false); }

// ---- parking path --------------------------------------------------------------------------------

void NMain_Menu::ParkingOrTransportMethod() {
    SetActive(objectOf(menuButtons), false);
    SetActive(parkingOrTransport.get(), true);
}

void NMain_Menu::ParkingModesMethod() {
    SetActive(parkingOrTransport.get(), false);
    SetActive(parkingModes.get(), true);
    // Classic is the default until one of the two set buttons is pressed, so NextBtn_2 has a fresh
    // value and not one from an earlier visit.
    MyParkingMode = ParkingMode::classic;
}

void NMain_Menu::CityParkingLevelsMethod() {
    // Only remembers the set and swaps the next buttons; the level list itself is opened by
    // NextBtn_2.
    MyParkingMode = ParkingMode::city;
    SetActive(nextBtn1.get(), false);
    SetActive(nextBtn2.get(), true);
}

void NMain_Menu::ClassicParkingLevelsMethod() {
    MyParkingMode = ParkingMode::classic;
    SetActive(nextBtn1.get(), false);
    SetActive(nextBtn2.get(), true);
}

void NMain_Menu::NextBtn_2() {
    // One flag drives both lists, so one is opened as the other is closed; any mode other than
    // classic leads to the city list.
    const bool classic = MyParkingMode == ParkingMode::classic;
    SetActive(CityParkingLevels.get(), !classic);
    SetActive(ClassicParkingLevels.get(), classic);
    SetActive(objectOf(modelSelection), false);
}

void NMain_Menu::LoadLevelNumber(int levelNumber) {
    MenuActions::PlayNextButtonCue();
    // The same Game_Manager field that the transport path fills in NLevel_Selection::LoadGameplay,
    // so the latest pick on either path replaces the one before.
    Game_Manager::Instance()->missionNumber = levelNumber;
    // Both lists are closed without asking which was open; closing an inactive one changes
    // nothing.
    SetActive(CityParkingLevels.get(), false);
    SetActive(ClassicParkingLevels.get(), false);
    SetActive(carSelectionScreen.get(), true);
    SetActive(BackGroundBg.get(), false);
}

// ---- transport start -----------------------------------------------------------------------------

void NMain_Menu::startTransportMission(int modeNumber) {
    // Stored before the load is requested, so the value is in place for the next scene; being
    // class-wide, it outlives this component. Day is 0 and night is 1.
    ModeNumber = modeNumber;
    world().LoadScene(MenuActions::kTransportScene, engine::LoadPath::loader);
}

void NMain_Menu::DayMode() { startTransportMission(0); }

void NMain_Menu::NightMode() { startTransportMission(1); }

void NMain_Menu::loadBool() { isLoad = true; }

void NMain_Menu::BackInterFalse() { isLoad = true; }

namespace {
// The names given to Op include the two that Invoke uses as strings, ActivateMenuBttons and
// DisableModeSelection, so renaming either means changing both places.
const auto registered = engine::Reflect<NMain_Menu>("NMain_Menu")
                            .ClassWide()
                            .Static("PhoneMemorySize", &NMain_Menu::PhoneMemorySize)
                            .Static("ModeNumber", &NMain_Menu::ModeNumber)
                            .Static("isLoad", &NMain_Menu::isLoad)
                            .Static("MyParkingMode", &NMain_Menu::MyParkingMode)
                            .Field("earningText", &NMain_Menu::earningText)
                            .Field("earningText_2", &NMain_Menu::earningText_2)
                            .Field("parkingOrTransport", &NMain_Menu::parkingOrTransport)
                            .Field("parkingModes", &NMain_Menu::parkingModes)
                            .Field("CityParkingLevels", &NMain_Menu::CityParkingLevels)
                            .Field("ClassicParkingLevels", &NMain_Menu::ClassicParkingLevels)
                            .Field("carSelectionScreen", &NMain_Menu::carSelectionScreen)
                            .Field("BackGroundBg", &NMain_Menu::BackGroundBg)
                            .Field("nextBtn1", &NMain_Menu::nextBtn1)
                            .Field("nextBtn2", &NMain_Menu::nextBtn2)
                            .Field("menuButtons", &NMain_Menu::menuButtons)
                            .Field("modelSelection", &NMain_Menu::modelSelection)
                            .Field("isActive", &NMain_Menu::isActive)
                            .Op("UpdateEarning", &NMain_Menu::UpdateEarning)
                            .Op("AddEarning", &NMain_Menu::AddEarning)
                            .Op("DetuctEarning", &NMain_Menu::DetuctEarning)
                            .Op("CoinsReward", &NMain_Menu::CoinsReward)
                            .Op("RunFirstTime", &NMain_Menu::RunFirstTime)
                            .Op("ShowRewardAd", &NMain_Menu::ShowRewardAd)
                            .Op("ShowAd", &NMain_Menu::ShowAd)
                            .Op("RateUS", &NMain_Menu::RateUS)
                            .Op("MoreApps", &NMain_Menu::MoreApps)
                            .Op("NextToLevelSelection", &NMain_Menu::NextToLevelSelection)
                            .Op("BackToMainMenu", &NMain_Menu::BackToMainMenu)
                            .Op("ActivateMenuBttons", &NMain_Menu::ActivateMenuBttons)
                            .Op("DisableModeSelection", &NMain_Menu::DisableModeSelection)
                            .Op("ParkingOrTransportMethod", &NMain_Menu::ParkingOrTransportMethod)
                            .Op("ParkingModesMethod", &NMain_Menu::ParkingModesMethod)
                            .Op("CityParkingLevelsMethod", &NMain_Menu::CityParkingLevelsMethod)
                            .Op("ClassicParkingLevelsMethod", &NMain_Menu::ClassicParkingLevelsMethod)
                            .Op("NextBtn_2", &NMain_Menu::NextBtn_2)
                            .Op("LoadLevelNumber", &NMain_Menu::LoadLevelNumber)
                            .Op("DayMode", &NMain_Menu::DayMode)
                            .Op("NightMode", &NMain_Menu::NightMode)
                            .Op("loadBool", &NMain_Menu::loadBool)
                            .Op("BackInterFalse", &NMain_Menu::BackInterFalse);
} // namespace
