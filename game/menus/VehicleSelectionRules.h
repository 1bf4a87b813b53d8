#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "game/ads/IAdManager.h"

#include <string>

// The rules both garages share: nine cars, their prices and rewarded-ad requirements, ownership in
// the preference store, and the screen updates of showing, buying and unlocking a car. The garages
// keep the same field names, so the steps are written once here for either of them.
namespace VehicleSelectionRules {

inline constexpr int kCarCount = 9;
inline constexpr int kPricePerCarNumber = 1500;
inline constexpr float kMessageSeconds = 2.0f;

inline int Price(int car) { return car * kPricePerCarNumber; }
// Completed rewarded ads that unlock a car: 2 for cars 1-2, 3 for cars 3-5, 4 for cars 6-8.
int AdsNeeded(int car);
inline int NextCar(int car) { return car >= kCarCount - 1 ? 0 : car + 1; }
inline int PreviousCar(int car) { return car <= 0 ? kCarCount - 1 : car - 1; }

inline std::string OwnedKey(int car) { return "cars" + std::to_string(car); }
inline std::string AdsKey(int car) { return "watchtounock" + std::to_string(car); }
inline const char* const kEarningKey = "Earning";

std::string CounterText(int watched, int needed);
void SetText(const engine::Ref<engine::Text>& label, const std::string& text);
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active);

template <class Garage>
engine::PreferenceStore& PrefsOf(const Garage& garage) {
    return *garage.world().prefs();
}

template <class Garage>
bool IsOwned(const Garage& g, int car) {
    return PrefsOf(g).GetInt(OwnedKey(car)) == 1;
}

template <class Garage>
void HideOwnedCarControls(Garage& g) {
    SetText(g.PriceCash, "");
    SetActive(g.buyButton, false);
    SetActive(g.watchBtn, false);
}

template <class Garage>
void ShowBalance(Garage& g) {
    SetText(g.TotalCash, std::to_string(PrefsOf(g).GetInt(kEarningKey)));
}

// The garage opens on the car in the game state; car 0 is always owned.
template <class Garage>
void Open(Garage& g, int vehicleNumber) {
    g.carNumber = vehicleNumber;
    PrefsOf(g).SetInt(OwnedKey(0), 1);
}

template <class Garage>
void DeactivateDisplayModels(Garage& g) {
    for (const auto& model : g.cars)
        SetActive(model, false);
}

template <class Garage>
void Check_WatchToUnlock(Garage& g) {
    if (g.carNumber < 1 || g.carNumber >= kCarCount || IsOwned(g, g.carNumber)) return;
    SetText(g.watchToUnock_Counter,
            CounterText(PrefsOf(g).GetInt(AdsKey(g.carNumber)), AdsNeeded(g.carNumber)));
}

template <class Garage>
void Selection_Cars(Garage& g) {
    DeactivateDisplayModels(g);
    for (const auto& panel : g.stats)
        SetActive(panel, false);
    const std::size_t shown = std::size_t(g.carNumber);
    if (shown < g.cars.size()) SetActive(g.cars[shown], true);
    if (shown < g.stats.size()) SetActive(g.stats[shown], true);
    if (!IsOwned(g, g.carNumber)) {
        SetText(g.PriceCash, std::to_string(Price(g.carNumber)) + "$");
        SetActive(g.buyButton, true);
        SetActive(g.watchBtn, true);
    } else {
        HideOwnedCarControls(g);
    }
    Check_WatchToUnlock(g);
}

// Returns whether the car was bought; the caller shows the matching message.
template <class Garage>
bool BuyCars(Garage& g) {
    engine::PreferenceStore& prefs = PrefsOf(g);
    const int balance = prefs.GetInt(kEarningKey);
    const int price = Price(g.carNumber);
    if (balance < price) return false;
    prefs.SetInt(kEarningKey, balance - price);
    prefs.SetInt(OwnedKey(g.carNumber), 1);
    HideOwnedCarControls(g);
    ShowBalance(g);
    return true;
}

// One completed rewarded ad for the car shown. Returns whether it unlocked the car.
template <class Garage>
bool WatchToUnlock(Garage& g) {
    engine::PreferenceStore& prefs = PrefsOf(g);
    const int car = g.carNumber;
    int watched = prefs.GetInt(AdsKey(car)) + 1;
    prefs.SetInt(AdsKey(car), watched);
    if (car < 1 || car >= kCarCount) return false;
    const int needed = AdsNeeded(car);
    bool unlocked = false;
    if (watched >= needed) {
        prefs.SetInt(OwnedKey(car), 1);
        HideOwnedCarControls(g);
        ShowBalance(g);
        watched -= needed;
        prefs.SetInt(AdsKey(car), watched);
        unlocked = true;
    }
    SetText(g.watchToUnock_Counter, CounterText(watched, needed));
    return unlocked;
}

inline void AskForRewardedAd() {
    if (IAdManager::Instance) IAdManager::Instance->ShowPrimaryRewardedAd();
}

} // namespace VehicleSelectionRules
