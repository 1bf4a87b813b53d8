/*
 * Hands each frame's scaled and unscaled deltas to the world's tweens, and adds the system when
 * they are first requested.
 */
#include "engine/tween/tween_system.h"

#include "engine/core/world.h"

namespace engine {

void TweenSystem::Update() { tweens_.Update(world_.time().deltaTime, world_.time().unscaledDeltaTime); }

Tweens& TweensOf(World& world) {
    if (auto* system = world.system<TweenSystem>()) return system->tweens();
    return world.AddSystem<TweenSystem>(world).tweens();
}

} // namespace engine
