// The render side of world.json, apart from its reading so that tools can read the file without the
// renderer.
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/render_scene.h"
#include "game/scenes/kit/world_content.h"

#include <glm/gtc/quaternion.hpp>

namespace world_content {

void ApplyLook(engine::World& world, engine::SceneObject& sun, const std::string& scene) {
    const auto found = World().scenes.find(scene);
    if (found == World().scenes.end()) engine::Log::Error("world.json: no look for the scene " + scene);
    const SceneLook look = found != World().scenes.end() ? found->second : SceneLook{};
    engine::RenderSettings& settings = engine::RenderSceneOf(world).settings;
    settings.fogStart = look.fogStart;
    settings.fogEnd = look.fogEnd;
    sun.transform().setRotation(glm::quat(glm::radians(look.sunAngles)));
    sun.AddComponent<engine::Light>()->intensity = look.sunIntensity;
}

} // namespace world_content
