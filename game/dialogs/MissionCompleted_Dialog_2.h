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

// The parking scene's completion dialog: unlocks the next level of the set, pays 500, then counts
// down to the next level (or the menu after the last one) or shows its buttons, as the remote
// "NextScreen" switch says. A rewarded video watched from it pays twice the reward more.
class MissionCompleted_Dialog_2 : public PausingDialog {
  public:
    static constexpr int kParkingReward = 500;

    engine::Ref<engine::Text> youEarnedText;
    engine::Ref<engine::Text> NextLevelLoadingText;
    int timeToNextLevel = 2;
    engine::Ref<engine::SceneObject> CompletePanel;
    bool isNext = false; // the countdown stops after its first step; the buttons advance

    void OnActivated() override;
    void OnDeactivated() override;

    engine::Routine NextLevelLoading();
    void OnRewardedAdCompleted();
    void Buttons(std::string name);

  private:
    void loadNextLevel();
};
