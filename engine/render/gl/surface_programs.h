#pragma once

#include "engine/core/result.h"
#include "engine/render/gl/gl_program.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gl {

// Texture units of the surface shaders.
inline constexpr GLint kTextureUnit = 0;
inline constexpr GLint kShadowUnit = 1;

// What one compiled surface shader does. Mesa's software rasteriser runs both sides of every branch
// for every pixel (and unrolls the lamps' loop to its full length), so each draw uses the shader built
// for exactly the features it needs instead of one shader switched by uniforms.
struct SurfaceFeatures {
    bool lit = true;      // sun, ambient and lamps; false: its own colour
    bool shadows = false; // the sun's shadow map is sampled (lit only)
    int lamps = 0;        // lamp slots: 0, 2, 4 or 8 (lit only), see LampSlots
    bool fog = true;
    bool textured = false; // the material has a main texture

    // Features that do not apply are dropped, so equal shaders have equal keys.
    SurfaceFeatures Normalized() const;
    std::uint32_t key() const;
    // The #define lines the shader bodies are compiled with.
    std::string Defines() const;
};

// How the soft shadow's two taps of the sun's map are taken. `sharedByPairs`: each pixel of a
// horizontal pair takes one of them and the pair shares both through dFdx, so an edge as soft costs
// one lookup a pixel. That needs dFdx worked out per row of each 2 x 2 block, as llvmpipe does; other
// drivers may give one difference for the whole block, and pay little for a lookup anyway.
enum class ShadowTaps { perPixel, sharedByPairs };

// What suits a GL renderer of this name: shared taps on llvmpipe, where every lookup is CPU work.
ShadowTaps ShadowTapsFor(std::string_view rendererName);

// The slots a view's `count` lamps need: 0, 2, 4 or 8 (a few shader variants serve any count).
int LampSlots(int count);

// A surface program and the places of its uniforms.
struct SurfaceProgram {
    Program program;
    GLint viewProjection = -1, eye = -1, sunDirection = -1, sunColor = -1, ambient = -1;
    GLint shadowStrength = -1, shadowMatrix = -1, shadowTexel = -1;
    GLint fogColor = -1, fogRange = -1;
    GLint lightCount = -1, lightPosition = -1, lightColor = -1, lightSpot = -1;
    std::uint64_t preparedFor = 0; // the view whose uniforms it holds (GlRenderer's count)
};

// The surface shader's variants, each compiled the first time a draw needs it.
class SurfacePrograms {
  public:
    // Compiles the variant with every feature (and the plain unlit one), so a shader the driver
    // refuses is reported at start rather than at the first draw that needs it.
    Result<> Init(ShadowTaps taps = ShadowTaps::perPixel);
    // The program for these features; null if the driver refuses it (logged once).
    SurfaceProgram* Get(const SurfaceFeatures& features);
    std::size_t compiled() const { return programs_.size(); }

  private:
    Result<SurfaceProgram*> build(const SurfaceFeatures& features);
    std::unordered_map<std::uint32_t, std::unique_ptr<SurfaceProgram>> programs_;
    ShadowTaps taps_ = ShadowTaps::perPixel;
};

} // namespace engine::gl
