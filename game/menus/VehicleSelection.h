#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

// The garage of "garage_scene", reached after a parking level was picked: browse the nine cars, buy
// them with money or rewarded ads, and drive the chosen one in "ParkingScene". While it is open,
// completed rewarded ads count towards the car shown instead of paying the menu's money.
class VehicleSelection : public engine::Component {
  public:
    engine::Ref<engine::Text> PriceCash;
    engine::Ref<engine::Text> TotalCash;
    engine::Ref<engine::Text> watchToUnock_Counter;
    engine::Ref<engine::Text> earningText;
    engine::Ref<engine::SceneObject> PurchaseSuccessMsg;
    engine::Ref<engine::SceneObject> DontEnoughMsg;
    engine::Ref<engine::SceneObject> buyButton;
    engine::Ref<engine::SceneObject> watchBtn;
    std::vector<engine::Ref<engine::SceneObject>> cars;  // display models, by car number
    std::vector<engine::Ref<engine::SceneObject>> stats; // statistics panels, by car number
    engine::Ref<engine::SceneObject> cityLevelsScreen;
    engine::Ref<engine::SceneObject> classicLevelsScreen;
    bool isReward = false;
    int carNumber = 0;

    void OnActivated() override;
    void OnDeactivated() override;

    void NextCar();
    void PreviousCar();
    void Selection_Cars();
    void BuyCars();
    void Select();
    void WatchToUnlock_Reward();
    void Check_WatchToUnlock();
    void WatchToUnlock();
    void HideCars();

    engine::Routine Purchased();
    engine::Routine Not_Purchased();
};
