/*
 * Compiles the surface shader in variants and keeps them in a map under a key packed from their
 * features. Get() looks the key up and builds on a miss; build() puts the defines in front of both
 * bodies, looks up the uniforms and stores the program. Init() has to come first, since it sets
 * the tap mode that build() compiles in, and Get() does not rebuild stored programs for another
 * mode.
 */
#include "engine/render/gl/surface_programs.h"

#include "engine/core/log.h"
#include "engine/render/gl/shader_sources.h"

namespace engine::gl {

// 3 lamps take 4 slots; above 8 the answer stays 8, so a shader never has room for more.
int LampSlots(int count) {
    if (count <= 0) return 0;
    if (count <= 2) return 2;
    if (count <= 4) return 4;
    return 8;
}

// Applying it twice changes nothing, as LampSlots maps 0, 2, 4 and 8 to themselves, so key() and
// Defines() accept raw features.
SurfaceFeatures SurfaceFeatures::Normalized() const {
    SurfaceFeatures f = *this;
    if (!f.lit) {
        f.shadows = false;
        f.lamps = 0;
    }
    f.lamps = LampSlots(f.lamps);
    return f;
}

// Lit and fogged with 3 lamps gives 1 + 4 + (4 << 4) = 69; the slot count sits above the four flag
// bits.
std::uint32_t SurfaceFeatures::key() const {
    const SurfaceFeatures f = Normalized();
    return std::uint32_t(f.lit) | std::uint32_t(f.shadows) << 1 | std::uint32_t(f.fog) << 2 |
           std::uint32_t(f.textured) << 3 | std::uint32_t(f.lamps) << 4;
}

std::string SurfaceFeatures::Defines() const {
    const SurfaceFeatures f = Normalized();
    auto line = [](const char* name, int value) {
        return std::string("#define ") + name + " " + std::to_string(value) + "\n";
    };
    return line("LIT", f.lit) + line("SHADOWS", f.shadows) + line("LAMPS", f.lamps) + line("FOG", f.fog) +
           line("TEXTURED", f.textured);
}

ShadowTaps ShadowTapsFor(std::string_view rendererName) {
    return rendererName.find("llvmpipe") != std::string_view::npos ? ShadowTaps::sharedByPairs
                                                                   : ShadowTaps::perPixel;
}

Result<> SurfacePrograms::Init(ShadowTaps taps) {
    taps_ = taps;
    const SurfaceFeatures everything{true, true, 8, true, true};
    const SurfaceFeatures plain{false, false, 0, false, false};
    for (const SurfaceFeatures& features : {everything, plain})
        if (const Result<SurfaceProgram*> built = build(features); !built) return built.failure();
    return Ok();
}

SurfaceProgram* SurfacePrograms::Get(const SurfaceFeatures& features) {
    const auto it = programs_.find(features.key());
    if (it != programs_.end()) return it->second.get();
    const Result<SurfaceProgram*> program = build(features);
    if (!program) {
        Log::Error(program.error() + "; what needs it is not drawn");
        // The null entry is found by the next Get() for these features, which returns it without
        // compiling again.
        programs_[features.key()] = nullptr; // reported once
        return nullptr;
    }
    return *program;
}

Result<SurfaceProgram*> SurfacePrograms::build(const SurfaceFeatures& features) {
    auto made = std::make_unique<SurfaceProgram>();
    const std::string defines =
        features.Defines() + "#define SHARED_TAPS " + (taps_ == ShadowTaps::sharedByPairs ? "1" : "0") + "\n";
    if (Result<> built = made->program.Build("surface", defines + shaders::kSurfaceVertex,
                                             defines + shaders::kSurfaceFragment);
        !built)
        return built.failure();
    SurfaceProgram& p = *made;
    const Program& g = p.program;
    p.viewProjection = g.Uniform("uViewProjection");
    p.eye = g.Uniform("uEye");
    p.sunDirection = g.Uniform("uSunDirection");
    p.sunColor = g.Uniform("uSunColor");
    p.ambient = g.Uniform("uAmbient");
    p.shadowStrength = g.Uniform("uShadowStrength");
    p.shadowMatrix = g.Uniform("uShadowMatrix");
    p.shadowTexel = g.Uniform("uShadowTexel");
    p.fogColor = g.Uniform("uFogColor");
    p.fogRange = g.Uniform("uFogRange");
    p.lightCount = g.Uniform("uLightCount");
    p.lightPosition = g.Uniform("uLightPosition");
    p.lightColor = g.Uniform("uLightColor");
    p.lightSpot = g.Uniform("uLightSpot");
    // glUniform1i writes to the program in use. Both samplers start at unit 0, and a draw with two
    // sampler types on one unit is an error.
    g.Use();
    glUniform1i(g.Uniform("uTexture"), kTextureUnit);
    glUniform1i(g.Uniform("uShadowMap"), kShadowUnit);
    glUseProgram(0);
    // The map owns the program through a unique_ptr, so the returned pointer survives a rehash.
    auto& slot = programs_[features.key()];
    slot = std::move(made);
    return slot.get();
}

} // namespace engine::gl
