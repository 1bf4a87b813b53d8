#pragma once

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

#include <glm/glm.hpp>

namespace engine {

class CanvasGroup;
class Image;
class Text;
class RectTransform;
class SceneObject;

// Tweens of UI elements. Each is keyed by the component's address (tweens.Kill(&group) stops its
// tweens) and dies with the component's scene object.

Tween& FadeTo(Tweens& tweens, CanvasGroup& group, float alpha, float duration);
// Only the alpha of the colour moves.
Tween& FadeTo(Tweens& tweens, Image& image, float alpha, float duration);
Tween& FadeTo(Tweens& tweens, Text& text, float alpha, float duration);

Tween& ColourTo(Tweens& tweens, Image& image, glm::vec4 colour, float duration);
Tween& ColourTo(Tweens& tweens, Text& text, glm::vec4 colour, float duration);

Tween& AnchorPosTo(Tweens& tweens, RectTransform& rect, glm::vec2 anchoredPosition, float duration);
Tween& SizeTo(Tweens& tweens, RectTransform& rect, glm::vec2 sizeDelta, float duration);

// The transform tweens (ScaleTo, LocalMoveXTo, ... in engine/tween/transform_tweens.h) work on UI
// objects as they are: a rect transform follows its object's Transform. These are shorthands.
Tween& ScaleTo(Tweens& tweens, RectTransform& rect, glm::vec3 scale, float duration);
Tween& LocalMoveXTo(Tweens& tweens, RectTransform& rect, float localX, float duration);

// Kills every tween of the object's transform and of its UI components.
void KillTweensOf(Tweens& tweens, SceneObject& object);

} // namespace engine
