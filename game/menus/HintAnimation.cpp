/*
 * Swings an object back and forth from its resting place while it is active, and puts it back
 * there when deactivated.
 */
#include "game/menus/HintAnimation.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"

void HintAnimation::OnActivated() {
    start_ = transform().localPosition();
    engine::Tweens& tweens = engine::TweensOf(world());
    // Clears tweens still running on this transform, so that two do not move it at once.
    tweens.Kill(&transform());
    engine::LocalMoveTo(tweens, transform(), start_ + glm::vec3(offset, 0.0f), seconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoopsPingPong();
}

void HintAnimation::OnDeactivated() {
    // The tween system may be absent, so it is checked before use. Killing comes first, or the
    // tween could move the object off its restored position.
    if (auto* tweens = world().system<engine::TweenSystem>()) tweens->tweens().Kill(&transform());
    transform().setLocalPosition(start_);
}

namespace {
const auto registered = engine::Reflect<HintAnimation>("HintAnimation")
                            .Field("offset", &HintAnimation::offset)
                            .Field("seconds", &HintAnimation::seconds);
} // namespace
