#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// A free viewer camera: the movement axes fly it in its own axes, Space and Left Shift lift and lower
// it, and holding the secondary mouse button turns it with the mouse (the cursor is captured while
// held). "Orbit" spins the camera's parent pivot (its Rotate component) until a movement key is used.
class CameraController : public engine::Component {
  public:
    float speed = 5.0f; // units per second
    float xSensitivity = 3.0f;
    float ySensitivity = 2.0f;
    bool mouseLock = false; // true while the mouse is free (the view does not turn)
    bool orbiting = false;
    engine::Ref<engine::SceneObject> pivot; // the camera's parent, taken at start

    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

    void Lock(bool mouseLock);
    // The "Orbit" button.
    void ToggleOrbit();

  private:
    void setOrbiting(bool on);
    void turn(float mouseX, float mouseY);
};
