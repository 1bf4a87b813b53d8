#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

class AircraftDisplay;
class CameraController;

// The hangar's fly-by: each aircraft of the display in turn makes its pass (28.75 s, the landing gear
// coming down after 17 s) seen from the cinematic camera; Escape skips to the next one. Afterwards the
// viewer camera and the display come back.
class TrackController : public engine::Component {
  public:
    static constexpr float kPassSeconds = 28.75f;
    static constexpr float kGearSeconds = 17.0f;

    engine::Ref<CameraController> cameraController; // found in the scene on creation
    engine::Ref<AircraftDisplay> displayController; // found in the scene on creation
    engine::Ref<engine::SceneObject> userCamera;
    engine::Ref<engine::SceneObject> cinematicCamera;
    bool locked = false; // the fly-by is running

    void OnCreated() override;
    void OnGui() override;

    // The "Start Cinematic" button: nothing while a fly-by runs.
    void StartCinematic();

  private:
    engine::Routine FlyBy();
};
