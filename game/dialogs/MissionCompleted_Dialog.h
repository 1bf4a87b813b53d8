#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/state/ModalDialogs.h"

#include <string>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

// The transport scene's completion dialog: pays the reward, saves the progress, then either counts
// down to the next mission by itself or shows its buttons, as the remote "NextScreen" switch says.
// A rewarded video watched from it pays the reward once more.
class MissionCompleted_Dialog : public PausingDialog {
  public:
    engine::Ref<engine::Text> youEarnedText;
    engine::Ref<engine::Text> timeText;             // the time left on the mission's countdown
    engine::Ref<engine::Text> NextLevelLoadingText; // "Next Level will load in N seconds"
    engine::Ref<engine::SceneObject> CompletePanel; // the buttons, instead of the countdown
    int timeToNextLevel = 2;

    void OnActivated() override;
    void OnDeactivated() override;

    void SetMissionState();
    engine::Routine NextLevelLoading();
    void DisableDialog();
    void OnRewardedAdCompleted();
    void Buttons(std::string name);

  private:
    void advanceAfterFade();
    void leaveToMenu();
};
