#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/state/ModalDialogs.h"

#include <string>

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

// Opened when the vehicle is wrecked: the world slows almost to a stop and, 5 s of real time later,
// a rewarded video that repairs the vehicle starts by itself unless the player declined the offer.
class Repair_Dialog : public PausingDialog {
  public:
    engine::Ref<engine::RectTransform> backGroundRectTrans;
    engine::Ref<engine::SceneObject> bg1; // restart / menu, shown once the offer is declined
    engine::Ref<engine::SceneObject> bg2; // the repair offer
    bool isRewardAds = false;             // the automatic video is pending

    void OnActivated() override;
    void OnDeactivated() override;

    void GamePause();
    void DisableDialog();
    void Cancel();
    engine::Routine LoadRewarded();
    void Buttons(std::string name);
    void onRewardedVideoFinished();

  private:
    void showPanel(bool offer);
    void offerNoVideo();
};
