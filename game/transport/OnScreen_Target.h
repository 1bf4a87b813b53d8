#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class RectTransform;
class SceneObject;
class Text;
} // namespace engine

// An on-screen indicator of a place in the world (the car bay): the indicator sits over it, kept at
// least 50 pixels inside the screen's edges, so a place off screen shows on the edge towards it.
class OnScreen_Target : public engine::Component {
  public:
    static constexpr float kMargin = 50.0f;

    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> player; // not used
    engine::Ref<engine::Text> distanceText;  // not used
    engine::Ref<engine::RectTransform> onScreenIndicator;
    engine::Ref<engine::Camera> cam;
    float screenWidth = 0.0f;  // the screen's width less the margin, taken on activation
    float screenHeight = 0.0f; // the same for its height
    double rotation = 0.0;     // not used

    // Where the indicator goes for a point projected by the camera (x, y in pixels from the lower left,
    // z the depth: negative behind the camera).
    glm::vec3 IndicatorAt(glm::vec3 projected) const;

    void OnActivated() override;
    void OnUpdate() override;
};
