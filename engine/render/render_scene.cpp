/*
 * Works out the ambient and fog colours from the settings and the sky, and finds a world's sun and
 * its render scene.
 */
#include "engine/render/render_scene.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"

namespace engine {

glm::vec3 RenderSettings::EffectiveAmbient() const {
    if (!ambientFromSky || !skybox) return ambientLight * ambientIntensity;
    const glm::vec3 sky = glm::mix(glm::vec3(skybox->horizonColor), glm::vec3(skybox->color), 0.5f);
    // The maximum is taken per channel: a red of 0.05 at intensity 0.6 gives 0.03 and is raised to
    // the default floor of 0.10.
    return glm::max(sky * ambientIntensity, minimumAmbient);
}

glm::vec3 RenderSettings::EffectiveFogColor() const {
    if (!fogFromSky || !skybox) return fogColor;
    return glm::vec3(skybox->horizonColor);
}

Light* RenderScene::sun() const {
    for (Light* l : lights_)
        if (l->type == LightType::directional) return l;
    return nullptr;
}

RenderScene& RenderSceneOf(World& world) {
    if (auto* scene = world.system<RenderScene>()) return *scene;
    return world.AddSystem<RenderScene>();
}

} // namespace engine
