#pragma once

#include "engine/core/result.h"
#include "engine/render/frame_plan.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gpu_meshes.h"
#include "engine/render/gl/gpu_textures.h"
#include "engine/render/gl/surface_programs.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <string>

namespace engine::gl {

// Submits FramePlans to OpenGL (3.3 core, or GL ES 3.0): per view the sun's shadow map, the opaque
// batches near to far, the sky where they left the far plane, the transparent ones back to front,
// then lines, particles and rings. Each draw uses the shader variant made for its features (see
// surface_programs.h). Needs a current context; Init() reports a shader the driver refuses.
class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    Result<> Init(ShadowTaps shadowTaps = ShadowTaps::perPixel);
    // Draws the plan; the screen's default framebuffer is `screen` pixels.
    // `screenHidden`: what goes on the screen is all covered by the UI drawn after; only the views into
    // textures are drawn.
    void Draw(const FramePlan& plan, glm::ivec2 screen, bool screenHidden = false);
    // Draw calls issued by the last Draw().
    std::uint32_t drawCalls() const { return drawCalls_; }

    GpuTextures& textures() { return textures_; }
    // The GPU copies alive: meshes, and off-screen targets (the debug counters of the soak tests).
    const GpuMeshes& meshes() const { return meshes_; }
    const GpuTextures& textures() const { return textures_; }

  private:
    void drawView(const FramePlan& plan, const ViewPlan& view, glm::ivec2 screen);
    void shadowPass(const ViewPlan& view);
    void skyPass(const FramePlan& plan, const ViewPlan& view);
    void surfaces(const FramePlan& plan, const ViewPlan& view, const std::vector<DrawBatch>& batches);
    void dynamicPass(const FramePlan& plan, const ViewPlan& view);
    SurfaceFeatures featuresOf(const FramePlan& plan, const ViewPlan& view, const DrawBatch& batch) const;
    void setViewUniforms(const SurfaceProgram& program, const FramePlan& plan, const ViewPlan& view);
    void applyMaterialState(const Material& material);
    void flushEvery(std::size_t corners);
    Result<> buildSkies();

    SurfacePrograms surfaces_;
    Program shadow_, dynamic_;
    Program skies_[2][3]; // by sun, and texture mode (none, stars, clouds)
    GpuMeshes meshes_;
    GpuTextures textures_;
    GLuint instanceBuffer_ = 0;
    GLuint dynamicVao_ = 0, dynamicBuffer_ = 0, emptyVao_ = 0;
    std::size_t instanceCapacity_ = 0, dynamicCapacity_ = 0;
    std::uint32_t drawCalls_ = 0;
    std::size_t cornersSinceFlush_ = 0;
    std::uint64_t viewsDrawn_ = 0; // tells a surface program whether it holds this view's uniforms
    bool shadowMapReady_ = false;
};

} // namespace engine::gl
