/*
 * Starts an endless back-and-forth scale tween on activation and ends it on deactivation.
 */
#include "game/world/ScaleAnimation.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"

void ScaleAnimation::OnActivated() {
    engine::ScaleTo(engine::TweensOf(world()), transform(), glm::vec3(scaleUp), animTime).SetLoopsPingPong();
}

void ScaleAnimation::OnDeactivated() {
    // The tween goes first, so that no later step of it can write over the scale of 1 set next.
    engine::TweensOf(world()).Kill(&transform());
    transform().setLocalScale(glm::vec3(1.0f));
}

namespace {
const auto registered = engine::Reflect<ScaleAnimation>("ScaleAnimation")
                            .Field("scaleUp", &ScaleAnimation::scaleUp)
                            .Field("animTime", &ScaleAnimation::animTime);
} // namespace
