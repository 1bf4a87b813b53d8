#pragma once

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// One frame as the GPU side receives it: everything decided, nothing left but to submit. Built on the
// CPU by FrameBuilder from a world; reused from frame to frame, so an unchanged scene allocates
// nothing.

// Per-instance data of an instanced draw (the layout of the GPU's instance buffer).
struct DrawInstance {
    glm::mat4 model;
    glm::vec4 color;       // the material's colour
    glm::vec4 uvTransform; // texture offset (xy) and scale (zw)
    glm::vec4 emission;    // rgb added after lighting; w 1 when the surface receives shadows
};

// Instances [first, first + count) of `instances`, all of one mesh and one kind of material: one draw.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material =
        nullptr; // the first instance's; only its state (shading, blend, texture) counts
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    float nearest = 0;    // distance ahead of the camera of its nearest instance
    bool huge = false;    // its first instance is larger than a building (a ground plane)
    bool shadowed = true; // false: no instance receives the sun's shadow here (none lies in the shadow map)
};

// Camera-facing triangles made on the CPU this frame (lines, particles, progress rings).
struct DynamicVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
};

struct DynamicDraw {
    const Material* material = nullptr; // null: unlit, transparent vertex colour
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

struct PointLightData {
    glm::vec3 position;
    glm::vec3 direction; // spot lights; zero for a point light
    glm::vec3 color;     // colour times intensity
    float range;
    float cosOuter; // spot cone; -1 for a point light
    float cosInner;
};

constexpr int kMaxPointLights = 8;

struct ViewPlan {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::ivec4 viewport{0}; // pixels of the target, origin lower-left
    const RenderTexture* target = nullptr;
    CameraClear clear = CameraClear::skybox;
    glm::vec4 background{0.0f};
    const Material* sky = nullptr; // set when clearing with a sky
    float farClip = 1000.0f;

    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent; // back to front
    std::vector<DynamicDraw> dynamic;   // after the transparent meshes
    std::vector<PointLightData> pointLights;

    bool shadows = false;
    int shadowMapSize = 2048; // texels on a side
    glm::mat4 shadowViewProjection{1.0f};
    std::vector<DrawBatch> shadowCasters; // grouped by mesh only
};

struct RenderStats {
    std::uint32_t renderers = 0; // live mesh renderers considered
    std::uint32_t drawn = 0;     // instances drawn, summed over views
    std::uint32_t culled = 0;    // outside a view's frustum
    std::uint32_t drawCalls = 0; // what the GPU side will issue, shadow pass and sky included
};

struct FramePlan {
    std::vector<ViewPlan> views; // off-screen targets first, then the screen by camera depth
    std::vector<DrawInstance> instances;
    std::vector<DynamicVertex> dynamicVertices;
    glm::ivec2 screenSize{0};

    bool hasSun = false;
    glm::vec3 sunDirection{0, -1, 0}; // the way the light travels
    glm::vec3 sunColor{0.0f};
    glm::vec3 ambient{0.0f};
    bool fog = false;
    glm::vec3 fogColor{0.0f};
    float fogStart = 0, fogEnd = 1;
    float shadowStrength = 0;

    RenderStats stats;
    std::size_t viewCount = 0; // views in use (the vector keeps spares for reuse)
};

} // namespace engine
