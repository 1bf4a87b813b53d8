/*
 * Advances the horizontal texture offset with scaled time and writes it to the renderer's
 * material.
 */
#include "game/world/DomeTexture_Movement.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

#include <cmath>

void DomeTexture_Movement::OnUpdate() {
    // From 0.95, at speed 0.1 over a 1 s step, 1.05 wraps to 0.05.
    offset.x = std::fmod(offset.x + speed * world().time().deltaTime, 1.0f);
    if (rend) rend->material().mainTextureOffset = offset;
}

namespace {
const auto registered = engine::Reflect<DomeTexture_Movement>("DomeTexture_Movement")
                            .Field("speed", &DomeTexture_Movement::speed)
                            .Field("offset", &DomeTexture_Movement::offset)
                            .Field("rend", &DomeTexture_Movement::rend);
} // namespace
