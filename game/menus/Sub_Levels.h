#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

#include <vector>

// One transport mode's mission list: the nine mission buttons of the mode in order, each with its
// lock icon. The first time the list is shown after the scene loads it opens the missions reached so
// far in the mode Game_Manager.gameMode names.
class Sub_Levels : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> locks;
    std::vector<engine::Ref<engine::Button>> levelButtons;

    void OnStart() override;
};
