/*
 * Two independent components run in the late update: one places the map camera over the map's
 * centre and takes its zoom from the map's range, the other decides whether the map is drawn.
 */
#include "game/parking/MapView.h"

#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"

void MapCameraRig::OnLateUpdate() {
    engine::MiniMapSystem& map = engine::MiniMapOf(world());
    const engine::Transform* centre = map.centre();
    if (!centre) return;
    glm::vec3 ahead = centre->forward();
    ahead.y = 0;
    // A centre that points straight up or down has no horizontal heading left, and normalising a
    // zero vector would give NaN; +z stands in.
    if (glm::length(ahead) < 1e-3f) ahead = {0, 0, 1};
    transform().setPosition(centre->position() + glm::vec3(0, height, 0));
    // The view runs along the vertical, so the heading has to serve as the up vector; world up
    // would be parallel to the view.
    transform().LookAt(centre->position(), glm::normalize(ahead));
    if (auto* camera = GetComponent<engine::Camera>()) camera->orthographicSize = map.range;
}

void MiniMapVisibility::OnLateUpdate() {
    // The alpha test makes a canvas that is active but fully faded out count as hidden.
    engine::MiniMapOf(world()).visible =
        mapCanvas && mapCanvas->activeInHierarchy() && engine::EffectiveAlpha(*mapCanvas) > 0.0f;
}
