#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/ModalDialogs.h"

#include <string>

namespace engine {
class RectTransform;
}

// The failure dialog of both gameplay scenes: slows the world almost to a stop and offers the menu,
// a restart, or skipping the level with a rewarded video.
class MissionFailed_Dialog : public PausingDialog {
  public:
    engine::Ref<engine::RectTransform> backGroundRectTrans;

    void OnActivated() override;
    void OnDeactivated() override;

    void GamePause();
    void DisableDialog();
    void Buttons(std::string name);
    void onRewardedVideoFinished();
};
