/*
 * Destroys at most one tagged object per activation; when the lookup finds nothing, the activation
 * has no effect.
 */
#include "game/state/NDestroy_Me.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

void NDestroy_Me::OnActivated() {
    if (engine::SceneObject* leftover = world().FindWithTag(gameTag)) world().Destroy(leftover);
}

namespace {
const auto registered = engine::Reflect<NDestroy_Me>("NDestroy_Me").Field("gameTag", &NDestroy_Me::gameTag);
} // namespace
