#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

namespace engine {

// Fades to `alpha`: a plain opacity (a canvas group's alpha) ...
Tween& FadeTo(Tweens& tweens, const void* target, std::weak_ptr<const void> guard,
              std::function<float()> getAlpha, std::function<void(float)> setAlpha, float alpha,
              float duration);

// ... or the alpha channel of a colour. Only alpha is animated: the colour is read back on every step,
// so a change to its red, green or blue while it fades is kept.
Tween& FadeTo(Tweens& tweens, const void* target, std::weak_ptr<const void> guard,
              std::function<glm::vec4()> getColour, std::function<void(glm::vec4)> setColour, float alpha,
              float duration);

} // namespace engine
