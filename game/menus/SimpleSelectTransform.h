#pragma once

#include "game/menus/SimpleSelect.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

// SimpleSelect, and the selection moved with the drag, turned with the twist and sized with the
// pinch, in that order, every frame. Taps ignore the "Ignore Raycast" layer.
class SimpleSelectTransform : public SimpleSelect {
  public:
    bool AllowTranslate = true;
    bool AllowRotate = true;
    bool AllowScale = true;

    SimpleSelectTransform() { LayerMask = engine::kDefaultRaycastLayers; }
    void OnUpdate() override;

    void Translate(engine::Transform& transform, glm::vec2 screenDelta);
    void Rotate(engine::Transform& transform, float angleDelta);
    void Scale(engine::Transform& transform, float scale);
};
