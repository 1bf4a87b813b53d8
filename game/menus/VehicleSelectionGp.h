#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

// The garage inside a parking level: the same browsing, prices and unlocks as the menu garage, with
// the game paused while it is open. Choosing a car swaps it in place, or restarts the level for the
// two biggest cars.
class VehicleSelectionGp : public engine::Component {
  public:
    engine::Ref<engine::Text> PriceCash;
    engine::Ref<engine::Text> TotalCash;
    engine::Ref<engine::Text> watchToUnock_Counter;
    engine::Ref<engine::SceneObject> PurchaseSuccessMsg;
    engine::Ref<engine::SceneObject> DontEnoughMsg;
    engine::Ref<engine::SceneObject> buyButton;
    engine::Ref<engine::SceneObject> watchBtn;
    std::vector<engine::Ref<engine::SceneObject>> cars;  // display models, by car number
    std::vector<engine::Ref<engine::SceneObject>> stats; // statistics panels, by car number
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
    void Close();

    engine::Routine Purchased();
    engine::Routine Not_Purchased();
};
