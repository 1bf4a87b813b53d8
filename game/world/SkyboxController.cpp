#include "game/world/SkyboxController.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"
#include "game/state/MenuChoices.h"

void SkyboxController::OnStart() {
    engine::RenderSettings& settings = engine::RenderSceneOf(world()).settings;
    if (MenuChoices::ModeNumber == 1) {
        settings.skybox = sky2;
        if (light) light->SetActive(false);
    } else if (MenuChoices::ModeNumber == 0) {
        if (light) light->SetActive(true);
        settings.skybox = sky1;
    }
}

namespace {
// The sky materials are scene data made in code; only the light is addressable by name.
const auto registered =
    engine::Reflect<SkyboxController>("SkyboxController").Field("light", &SkyboxController::light);
} // namespace
