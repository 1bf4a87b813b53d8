/*
 * Builds ready-made materials; each call returns a new one, so changing it leaves those from other
 * calls as they were.
 */
#include "engine/render/material.h"

#include "engine/geometry/palette.h"

namespace engine {

MaterialPtr LitMaterial(glm::vec4 color, std::string name) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

MaterialPtr UnlitMaterial(glm::vec4 color, std::string name) {
    // Only the shading differs from LitMaterial, so fog stays on by default.
    auto m = LitMaterial(color, std::move(name));
    m->shading = Shading::unlit;
    return m;
}

MaterialPtr DaySkyMaterial() {
    auto m = std::make_shared<Material>();
    m->name = "day sky";
    m->shading = Shading::sky;
    m->color = palette::kDayZenith;
    m->horizonColor = palette::kDayHorizon;
    m->fog = false;
    return m;
}

MaterialPtr NightSkyMaterial() {
    auto m = std::make_shared<Material>();
    m->name = "night sky";
    m->shading = Shading::sky;
    m->color = palette::kNightZenith;
    m->horizonColor = palette::kNightHorizon;
    m->mainTexture = TextureKind::stars;
    m->mainTextureScale = {4.0f, 2.0f};
    m->fog = false;
    return m;
}

MaterialPtr StripedMaterial(glm::vec4 color, TextureKind stripes) {
    // Unlit, so the stripes keep their colour without any lamp or sun, and blended below so that
    // alpha in the colour or texture takes effect.
    auto m = UnlitMaterial(color, "stripes");
    m->mainTexture = stripes;
    m->blend = Blend::transparent;
    return m;
}

} // namespace engine
