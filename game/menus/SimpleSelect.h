#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
struct FingerTap;
} // namespace engine

// Selects the object a finger taps (the first collider along the tap's ray on `LayerMask`) and shows
// it in green. The previous selection gets its own colour back; a tap on nothing keeps the selection.
class SimpleSelect : public engine::Component {
  public:
    static constexpr glm::vec4 kSelectedColour{0.0f, 1.0f, 0.0f, 1.0f};
    engine::LayerMask LayerMask = engine::kAllLayers;
    engine::Ref<engine::SceneObject> SelectedObject;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnFingerTap(const engine::FingerTap& tap);

  private:
    void select(engine::SceneObject* object);
    glm::vec4 ownColour_{1.0f}; // the selection's colour before it turned green
};
