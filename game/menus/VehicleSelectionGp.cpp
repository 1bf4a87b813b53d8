/*
 * Runs the garage that opens over a parking level in play, with the same rules as VehicleSelection
 * but with the game paused. Activation sets the time scale to 0, and both ways out, Select and
 * Close, set it back to 1. Select either replaces the player's car within the running level or
 * reloads the scene, depending on the car. Completed ads count towards a car only while the
 * component is active.
 */
#include "game/menus/VehicleSelectionGp.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/ads/IAdManager.h"
#include "game/menus/VehicleSelectionRules.h"
#include "game/parking/Parking_GameManager.h"
#include "game/state/Game_Manager.h"

namespace rules = VehicleSelectionRules;

namespace {
constexpr const char* kParkingScene = "ParkingScene";

// Cars 7 and 8 are not swapped in place: the level restarts with them.
bool restartsLevel(int car) { return car == 7 || car == 8; }
} // namespace

void VehicleSelectionGp::OnActivated() {
    // OnDeactivated does not undo this, so code that switches the garage off by another route than
    // Select or Close has to restore the time scale itself.
    world().time().timeScale = 0.0f;
    rules::Open(*this, Game_Manager::Instance()->vehicle_number);
    // Shown straight away, where VehicleSelection waits a few seconds first.
    Selection_Cars();
    rules::ShowBalance(*this);
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &VehicleSelectionGp::WatchToUnlock);
}

void VehicleSelectionGp::OnDeactivated() {
    // Has to mirror the Add in OnActivated, with the same object and method, or a closed garage
    // would go on receiving ad events.
    IAdManager::OnRewardedAdCompleteEvent.Remove(this, &VehicleSelectionGp::WatchToUnlock);
}

void VehicleSelectionGp::NextCar() {
    // The number changes first, as Selection_Cars shows the component's current state.
    carNumber = rules::NextCar(carNumber);
    Selection_Cars();
}

void VehicleSelectionGp::PreviousCar() {
    carNumber = rules::PreviousCar(carNumber);
    Selection_Cars();
}

void VehicleSelectionGp::Selection_Cars() { rules::Selection_Cars(*this); }

void VehicleSelectionGp::Check_WatchToUnlock() { rules::Check_WatchToUnlock(*this); }

void VehicleSelectionGp::BuyCars() {
    // Keeps an owned car from being paid for twice; below, a refused purchase gets its own
    // message.
    if (rules::IsOwned(*this, carNumber)) return;
    if (rules::BuyCars(*this))
        StartRoutine("Purchased", Purchased());
    else
        StartRoutine("Not_Purchased", Not_Purchased());
}

// Called when a rewarded ad completes, possibly several times for one car; the message waits until
// the rules report it unlocked.
void VehicleSelectionGp::WatchToUnlock() {
    if (rules::WatchToUnlock(*this)) StartRoutine("Purchased", Purchased());
}

// Starts the ad only; the car is credited in WatchToUnlock when the completion event comes.
void VehicleSelectionGp::WatchToUnlock_Reward() { rules::AskForRewardedAd(); }

void VehicleSelectionGp::Select() {
    // Written before either branch, because neither the scene load nor SpawnAndReplace_PlayerCar
    // is given a car number.
    Game_Manager::Instance()->vehicle_number = carNumber;
    // Car 7 takes the reload and starts the level over; car 3 takes the other branch and the level
    // goes on.
    if (restartsLevel(carNumber)) {
        // Set back here as well, so that the restarted level does not begin with the pause still
        // in force.
        world().time().timeScale = 1.0f;
        world().LoadScene(kParkingScene, engine::LoadPath::loader);
    } else {
        rules::DeactivateDisplayModels(*this);
        // Without a parking manager no car is swapped, but the choice stays stored and the game
        // still resumes. The swap comes before the clock runs again, so the level resumes with the
        // new car.
        if (Parking_GameManager::Instance) Parking_GameManager::Instance->SpawnAndReplace_PlayerCar();
        world().time().timeScale = 1.0f;
    }
    sceneObject().SetActive(false);
}

// Resumes the level with the car it had: browsing changed only carNumber, and vehicle_number is
// left alone.
void VehicleSelectionGp::Close() {
    world().time().timeScale = 1.0f;
    sceneObject().SetActive(false);
}

// The game is paused while the garage is open, so the messages wait in real time.
engine::Routine VehicleSelectionGp::Purchased() {
    rules::SetActive(PurchaseSuccessMsg, true);
    // A wait in game time would not end while the time scale is 0, and the message would stay up.
    co_await engine::WaitRealSeconds{rules::kMessageSeconds};
    rules::SetActive(PurchaseSuccessMsg, false);
}

engine::Routine VehicleSelectionGp::Not_Purchased() {
    rules::SetActive(DontEnoughMsg, true);
    co_await engine::WaitRealSeconds{rules::kMessageSeconds};
    rules::SetActive(DontEnoughMsg, false);
}

namespace {
// The strings are the names under which the members are registered, so renaming a member here does
// not rename its entry.
const auto registered = engine::Reflect<VehicleSelectionGp>("VehicleSelectionGp")
                            .Field("PriceCash", &VehicleSelectionGp::PriceCash)
                            .Field("TotalCash", &VehicleSelectionGp::TotalCash)
                            .Field("watchToUnock_Counter", &VehicleSelectionGp::watchToUnock_Counter)
                            .Field("PurchaseSuccessMsg", &VehicleSelectionGp::PurchaseSuccessMsg)
                            .Field("DontEnoughMsg", &VehicleSelectionGp::DontEnoughMsg)
                            .Field("buyButton", &VehicleSelectionGp::buyButton)
                            .Field("watchBtn", &VehicleSelectionGp::watchBtn)
                            .Field("cars", &VehicleSelectionGp::cars)
                            .Field("stats", &VehicleSelectionGp::stats)
                            .Field("carNumber", &VehicleSelectionGp::carNumber)
                            .Op("NextCar", &VehicleSelectionGp::NextCar)
                            .Op("PreviousCar", &VehicleSelectionGp::PreviousCar)
                            .Op("Selection_Cars", &VehicleSelectionGp::Selection_Cars)
                            .Op("BuyCars", &VehicleSelectionGp::BuyCars)
                            .Op("Select", &VehicleSelectionGp::Select)
                            .Op("WatchToUnlock_Reward", &VehicleSelectionGp::WatchToUnlock_Reward)
                            .Op("Check_WatchToUnlock", &VehicleSelectionGp::Check_WatchToUnlock)
                            .Op("WatchToUnlock", &VehicleSelectionGp::WatchToUnlock)
                            .Op("Close", &VehicleSelectionGp::Close);
} // namespace
