#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/ModalDialogs.h"

#include <string>

namespace engine {
class RectTransform;
}

// Opened when the mission countdown runs out: the world slows almost to a stop; a rewarded video
// gives 2:10 more, or the player restarts or leaves.
class TimeOver_Dialog : public PausingDialog {
  public:
    engine::Ref<engine::RectTransform> backGroundRectTrans;

    void OnActivated() override;
    void OnDeactivated() override;

    void GamePause();
    void DisableDialog();
    void Buttons(std::string name);
    void onRewardedVideoFinished();
};
