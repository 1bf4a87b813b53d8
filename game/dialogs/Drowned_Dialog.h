#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/ModalDialogs.h"

#include <string>

namespace engine {
class RectTransform;
}

// Opened when the vehicle falls into deep water: the world slows almost to a stop; a rewarded video
// puts the vehicle back at the mission's start, or the player restarts or leaves.
class Drowned_Dialog : public PausingDialog {
  public:
    engine::Ref<engine::RectTransform> backGroundRectTrans;

    void OnActivated() override;
    void OnDeactivated() override;

    void GamePause();
    void DisableDialog();
    void Buttons(std::string name);
    void onRewardedVideoFinished();
};
