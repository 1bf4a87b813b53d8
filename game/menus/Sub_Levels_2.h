#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

#include <string>
#include <vector>

// A parking level list (ten levels of the set NMain_Menu.MyParkingMode names). Each time it is shown
// it opens the levels reached so far and those bought with a rewarded ad; while shown, a completed
// rewarded ad opens the level last offered through Levels_Reward.
class Sub_Levels_2 : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> locks;
    std::vector<engine::Ref<engine::Button>> levelButtons;
    int unlockedLevels = 0;
    int tempMissionNumber = 0;

    void OnActivated() override;
    void OnDeactivated() override;

    void Levels_Reward(int level);
    void LevelsUnlockByRewardVideo();
    void Check_LevelsUnlockByRewardVideo();

  private:
    void open(int level);
    static std::string adUnlockKey(int level);
};
