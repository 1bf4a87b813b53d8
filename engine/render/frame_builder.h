#pragma once

#include "engine/render/frame_plan.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class World;
class RenderScene;
class MeshRenderer;

// Turns a world's live cameras, renderers and lights into a FramePlan: culls against each camera,
// groups what is left into instanced batches (one draw per mesh and kind of material), sorts the
// transparent things back to front, fits the sun's shadow map and builds the camera-facing
// geometry of lines, particles and progress rings. Pure CPU work, the same headless or windowed.
class FrameBuilder {
  public:
    void Build(World& world, glm::ivec2 screenSize, FramePlan& plan);

    // Off: no view gets the sun's shadows, whatever the scene asks (a machine too slow for them).
    bool drawShadows = true;

  private:
    // One thing to draw this frame: a renderer's mesh where it stands.
    struct Candidate {
        const Mesh* mesh;
        const Material* material;
        DrawInstance instance;
        glm::vec3 centre;
        float radius;
        bool castShadows;
    };
    struct SortEntry {
        const Mesh* mesh; // the candidate's mesh or, small on screen, its far version
        std::uint64_t meshId;
        std::uint32_t state;
        float depth;
        std::uint32_t candidate;
    };

    void gatherCandidates(const RenderScene& scene);
    void buildView(const RenderScene& scene, const Camera& camera, FramePlan& plan, ViewPlan& view);
    void batchOpaque(const glm::vec3& forward, FramePlan& plan, ViewPlan& view);
    void fitShadows(const RenderScene& scene, const Camera& camera, FramePlan& plan, ViewPlan& view);
    void chooseLights(const RenderScene& scene, bool sunIsUp, ViewPlan& view);
    void buildDynamic(const RenderScene& scene, const Camera& camera, FramePlan& plan, ViewPlan& view);

    std::vector<Candidate> candidates_;
    std::vector<SortEntry> opaque_, transparent_, shadow_;
    std::vector<const Camera*> cameras_;
    std::vector<glm::vec3> linePoints_;
    std::vector<std::pair<float, std::size_t>> lightOrder_;
    std::uint64_t frameCount_ = 0; // frames built, for the cameras that draw at a lower rate
    float cullDistance_ = 1e30f;
    float lowestReceiver_ = 0.0f;  // world height of the lowest thing that can receive the sun's shadow
    float pixelsPerRadian_ = 0.0f; // 0: no culling by size (orthographic views)
};

// The six planes of a view-projection's frustum (xyz normal pointing in, w distance), and whether a
// sphere is at least partly inside.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& viewProjection);
    bool intersects(glm::vec3 centre, float radius) const;
    // Whether a sphere moved `length` along `direction` (a unit vector) passes through it.
    bool intersectsSwept(glm::vec3 centre, float radius, glm::vec3 direction, float length) const;
};

} // namespace engine
