#pragma once

#include "engine/core/text_codec.h"
#include "engine/render/procedural_texture.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

// How a material is shaded.
enum class Shading {
    lit,   // the sun, ambient light, lamps, shadows and fog
    unlit, // its own colour only, still fogged (lamp bulbs, markers, the sky dome)
    sky,   // a sky: `color` at the zenith fading to `horizonColor`, with `mainTexture` stars or clouds
};

enum class Blend { opaque, transparent, additive };

template <>
struct EnumNames<Shading> {
    static constexpr EnumName kValues[] = {{"lit", 0}, {"unlit", 1}, {"sky", 2}};
};
template <>
struct EnumNames<Blend> {
    static constexpr EnumName kValues[] = {{"opaque", 0}, {"transparent", 1}, {"additive", 2}};
};

// The look of a surface. A material is shared by every renderer that uses it: change it and they all
// change (MeshRenderer::material() gives a renderer its own copy first).
struct Material {
    std::string name;
    Shading shading = Shading::lit;
    Blend blend = Blend::opaque;
    glm::vec4 color{1.0f};        // multiplies the vertex colours and the texture
    glm::vec4 horizonColor{1.0f}; // skies only
    glm::vec3 emission{0.0f};     // added after lighting (glowing bulbs, lit windows)
    TextureKind mainTexture = TextureKind::none;
    glm::vec2 mainTextureOffset{0.0f}; // in texture widths; scrolls the texture
    glm::vec2 mainTextureScale{1.0f};
    bool doubleSided = false;
    bool fog = true;
};

using MaterialPtr = std::shared_ptr<Material>;

// Ready-made materials of the game's look.
MaterialPtr LitMaterial(glm::vec4 color = glm::vec4(1.0f), std::string name = "lit");
MaterialPtr UnlitMaterial(glm::vec4 color, std::string name = "unlit");
MaterialPtr DaySkyMaterial();
MaterialPtr NightSkyMaterial();
// Stripes that scroll with the texture offset, e.g. a bay outline.
MaterialPtr StripedMaterial(glm::vec4 color, TextureKind stripes = TextureKind::dashes);

} // namespace engine
