#pragma once

#include "engine/core/component.h"

namespace engine {

class SceneObject;

// Fades and locks a whole branch of UI at once. Alphas multiply down the hierarchy; a group that is
// not interactable makes every button below it not interactable. A group that ignores its parents
// starts the chain afresh.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// The product of the live canvas groups' alphas from `object` up (1 with none).
float EffectiveAlpha(const SceneObject& object);
// Whether every live canvas group from `object` up lets its elements be used / hit by the pointer.
bool GroupsAllowInteraction(const SceneObject& object);
bool GroupsBlockRaycasts(const SceneObject& object);

} // namespace engine
