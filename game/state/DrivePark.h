#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

// A hint for the very first mission or level: shown for six seconds when it appears, and only when
// Game_Manager.missionNumber is 0.
class DrivePark : public engine::Component {
  public:
    static constexpr float kShownSeconds = 6.0f;

    engine::Ref<engine::SceneObject> DriveMsg;

    void OnActivated() override;

  private:
    engine::Routine hideLater();
};
