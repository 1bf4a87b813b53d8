#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/ModalDialogs.h"

#include <string>

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

// The pause dialog of both gameplay scenes: mutes the game and slows the world to a near stop while
// it offers resume, restart, settings and the menu.
class GamePaused_Dialog : public PausingDialog {
  public:
    engine::Ref<engine::RectTransform> backGroundRectTrans;
    engine::Ref<engine::SceneObject> settingsDialog;

    void OnActivated() override;
    void OnDeactivated() override;

    void PauseGame();
    void DisableDialog();
    void Buttons(std::string name);

  private:
    void leaveWith(bool reload);
};
