/*
 * Runs the garage screen on top of VehicleSelectionRules, which gets the component itself and does
 * the buying, the ownership checks and the display. The browsed car lives in carNumber and reaches
 * Game_Manager only in Select. On activation the garage takes over the rewarded-ad event from the
 * menu, and on deactivation it hands it back, so that one completed ad is not counted by both. A
 * purchase by either route ends in a short success message.
 */
#include "game/menus/VehicleSelection.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/ads/IAdManager.h"
#include "game/menus/NMain_Menu.h"
#include "game/menus/VehicleSelectionRules.h"
#include "game/state/Game_Manager.h"

namespace rules = VehicleSelectionRules;

namespace {
constexpr float kFirstShowDelay = 3.0f;
constexpr const char* kParkingScene = "ParkingScene";

// The menu pays for rewarded ads only while it is live; a menu on its way out must not be
// subscribed again.
NMain_Menu* liveMenu() {
    // The pointer being set is not enough, as the menu may still be there while no longer live;
    // callers get null in both cases.
    NMain_Menu* menu = NMain_Menu::Instance;
    return menu && menu->isLive() ? menu : nullptr;
}
} // namespace

void VehicleSelection::OnActivated() {
    rules::Open(*this, Game_Manager::Instance()->vehicle_number);
    // The first display is delayed, but NextCar and PreviousCar show their car at once. The
    // delayed call passes the garage and not a number, so it does not go back to the car the
    // garage opened with.
    Invoke("Selection_Cars", kFirstShowDelay);
    rules::ShowBalance(*this);
    // The menu's handler comes off before this one goes on; otherwise an ad watched for a car
    // would also pay coins.
    if (NMain_Menu* menu = liveMenu())
        IAdManager::OnRewardedAdCompleteEvent.Remove(menu, &NMain_Menu::CoinsReward);
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &VehicleSelection::WatchToUnlock);
}

void VehicleSelection::OnDeactivated() {
    // Closing within the first three seconds would otherwise leave the delayed call pending.
    CancelInvoke("Selection_Cars"); // a closed garage shows nothing
    IAdManager::OnRewardedAdCompleteEvent.Remove(this, &VehicleSelection::WatchToUnlock);
    // The menu gets its handler back only after this garage's own is off, and only if it is still
    // live.
    if (NMain_Menu* menu = liveMenu())
        IAdManager::OnRewardedAdCompleteEvent.Add(menu, &NMain_Menu::CoinsReward);
}

void VehicleSelection::NextCar() {
    // The number has to change first, since Selection_Cars works from the component's current
    // state.
    carNumber = rules::NextCar(carNumber);
    Selection_Cars();
}

void VehicleSelection::PreviousCar() {
    carNumber = rules::PreviousCar(carNumber);
    Selection_Cars();
}

void VehicleSelection::Selection_Cars() { rules::Selection_Cars(*this); }

void VehicleSelection::Check_WatchToUnlock() { rules::Check_WatchToUnlock(*this); }

void VehicleSelection::BuyCars() {
    // A second press on a car already owned ends here, with no charge and no message.
    if (rules::IsOwned(*this, carNumber)) return;
    if (rules::BuyCars(*this))
        StartRoutine("Purchased", Purchased());
    else
        StartRoutine("Not_Purchased", Not_Purchased());
}

void VehicleSelection::WatchToUnlock() {
    // One completed ad need not be enough: the message appears only when the rules report the car
    // unlocked.
    if (rules::WatchToUnlock(*this)) StartRoutine("Purchased", Purchased());
}

// Only asks for the ad. The result arrives later through the completion event, which calls
// WatchToUnlock.
void VehicleSelection::WatchToUnlock_Reward() {
    isReward = false;
    rules::AskForRewardedAd();
}

void VehicleSelection::Select() {
    rules::DeactivateDisplayModels(*this);
    // Stored before the load is requested, so that the choice is already in Game_Manager when the
    // parking scene starts.
    Game_Manager::Instance()->vehicle_number = carNumber;
    world().LoadScene(kParkingScene, engine::LoadPath::loader);
    sceneObject().SetActive(false);
}

// Leaves the garage without choosing: vehicle_number keeps its value, and the level list of the
// current parking mode opens again. Modes other than classic get the city list.
void VehicleSelection::HideCars() {
    rules::DeactivateDisplayModels(*this);
    NMain_Menu::isLoad = true;
    rules::SetActive(
        NMain_Menu::MyParkingMode == ParkingMode::classic ? classicLevelsScreen : cityLevelsScreen, true);
    sceneObject().SetActive(false);
}

engine::Routine VehicleSelection::Purchased() {
    rules::SetActive(PurchaseSuccessMsg, true);
    // The routine is suspended here while the frames go on. This garage does not stop the game's
    // clock, so WaitSeconds will do.
    co_await engine::WaitSeconds{rules::kMessageSeconds};
    rules::SetActive(PurchaseSuccessMsg, false);
}

engine::Routine VehicleSelection::Not_Purchased() {
    rules::SetActive(DontEnoughMsg, true);
    co_await engine::WaitSeconds{rules::kMessageSeconds};
    rules::SetActive(DontEnoughMsg, false);
}

namespace {
// Purchased and Not_Purchased are started from the code above and are not registered as
// operations.
const auto registered = engine::Reflect<VehicleSelection>("VehicleSelection")
                            .Field("PriceCash", &VehicleSelection::PriceCash)
                            .Field("TotalCash", &VehicleSelection::TotalCash)
                            .Field("watchToUnock_Counter", &VehicleSelection::watchToUnock_Counter)
                            .Field("earningText", &VehicleSelection::earningText)
                            .Field("PurchaseSuccessMsg", &VehicleSelection::PurchaseSuccessMsg)
                            .Field("DontEnoughMsg", &VehicleSelection::DontEnoughMsg)
                            .Field("buyButton", &VehicleSelection::buyButton)
                            .Field("watchBtn", &VehicleSelection::watchBtn)
                            .Field("cars", &VehicleSelection::cars)
                            .Field("stats", &VehicleSelection::stats)
                            .Field("cityLevelsScreen", &VehicleSelection::cityLevelsScreen)
                            .Field("classicLevelsScreen", &VehicleSelection::classicLevelsScreen)
                            .Field("isReward", &VehicleSelection::isReward)
                            .Field("carNumber", &VehicleSelection::carNumber)
                            .Op("NextCar", &VehicleSelection::NextCar)
                            .Op("PreviousCar", &VehicleSelection::PreviousCar)
                            .Op("Selection_Cars", &VehicleSelection::Selection_Cars)
                            .Op("BuyCars", &VehicleSelection::BuyCars)
                            .Op("Select", &VehicleSelection::Select)
                            .Op("WatchToUnlock_Reward", &VehicleSelection::WatchToUnlock_Reward)
                            .Op("Check_WatchToUnlock", &VehicleSelection::Check_WatchToUnlock)
                            .Op("WatchToUnlock", &VehicleSelection::WatchToUnlock)
                            .Op("HideCars", &VehicleSelection::HideCars);
} // namespace
