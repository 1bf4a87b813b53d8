#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
class SceneObject;
} // namespace engine

// A 3-D arrow over the car being loaded that points at the car bay it is to be parked in.
class Car_Arrow : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> target; // the car bay
    glm::vec3 pos{0.0f};                     // not used

    void OnStart() override;
    void OnUpdate() override;
};
