#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

// The depot's job-complete panel: the reward and the time left of the job just done, and the fuel
// money now in the purse. The next job is already running behind it; "OK" closes it.
class DepotJobDone : public engine::Component {
  public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> purseText;

    void OnActivated() override;
    void Buttons(std::string name);
};
