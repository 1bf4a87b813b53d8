#pragma once

#include "engine/core/system.h"
#include "engine/render/material.h"

#include <algorithm>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class World;
class Camera;
class MeshRenderer;
class Light;
class LineRenderer;
class ParticleSystem;
class ProgressRing;

// The scene-wide look: the sky, ambient light and fog.
struct RenderSettings {
    MaterialPtr skybox;         // the scene's sky material; null: cameras clear to their colour
    bool ambientFromSky = true; // ambient light follows the sky (dark at night)
    glm::vec3 ambientLight{0.45f, 0.5f, 0.58f}; // when not from the sky
    float ambientIntensity = 0.6f;
    glm::vec3 minimumAmbient{0.10f, 0.12f, 0.20f}; // moonlight: a night scene is dark, not black
    bool fog = true;
    bool fogFromSky = true; // fog takes the sky's horizon colour, so distance melts into it
    glm::vec3 fogColor{0.75f, 0.84f, 0.92f};
    float fogStart = 60.0f; // linear fog, in metres from the camera
    float fogEnd = 400.0f;
    float shadowDistance = 80.0f; // shadows are drawn this far ahead of the camera
    int shadowMapSize = 1024;     // texels on a side: sharper, or cheaper for a software GL
    float shadowStrength = 0.65f; // 1: a shadowed surface gets ambient light only

    glm::vec3 EffectiveAmbient() const;
    glm::vec3 EffectiveFogColor() const;
};

// What one world draws: the live cameras, renderers and lights (each registers itself while live),
// the settings, and the screenshots asked for. Headless runs keep all of it; a window run draws it.
class RenderScene : public System {
  public:
    RenderSettings settings;

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<LineRenderer*>& lines() const { return lines_; }
    const std::vector<ParticleSystem*>& particles() const { return particles_; }
    const std::vector<ProgressRing*>& rings() const { return rings_; }
    // The first live directional light: the sun (daylight). Null at night.
    Light* sun() const;

    template <class T>
    void Add(T& item) {
        auto& list = listOf(&item);
        if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
    }
    template <class T>
    void Remove(T& item) {
        auto& list = listOf(&item);
        list.erase(std::remove(list.begin(), list.end(), &item), list.end());
    }

    // Screenshots: the next drawn frame is written to each requested file. Only a run with a window
    // has frames to write; `hasSurface` says whether one is attached.
    bool hasSurface = false;
    void RequestScreenshot(std::filesystem::path file) { screenshots_.push_back(std::move(file)); }
    std::vector<std::filesystem::path> TakeScreenshotRequests() { return std::exchange(screenshots_, {}); }
    bool hasScreenshotRequests() const { return !screenshots_.empty(); }

  private:
    std::vector<Camera*>& listOf(Camera*) { return cameras_; }
    std::vector<MeshRenderer*>& listOf(MeshRenderer*) { return renderers_; }
    std::vector<Light*>& listOf(Light*) { return lights_; }
    std::vector<LineRenderer*>& listOf(LineRenderer*) { return lines_; }
    std::vector<ParticleSystem*>& listOf(ParticleSystem*) { return particles_; }
    std::vector<ProgressRing*>& listOf(ProgressRing*) { return rings_; }

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleSystem*> particles_;
    std::vector<ProgressRing*> rings_;
    std::vector<std::filesystem::path> screenshots_;
};

// The render scene of a world, created on first use.
RenderScene& RenderSceneOf(World& world);

} // namespace engine
