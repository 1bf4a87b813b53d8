#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class LineRenderer;
class SceneObject;
} // namespace engine

// A guide line from the helicopter to where it has to go. Once the helicopter is gone, or within
// 50 units of the target, the line's object is switched off for good.
class HeliLine_Renderer : public engine::Component {
  public:
    engine::Ref<engine::LineRenderer> lr;
    engine::Ref<engine::SceneObject> heli; // found by its tag "Heli" before the first frame
    engine::Ref<engine::SceneObject> target;

    void OnStart() override;
    void OnUpdate() override;
};
