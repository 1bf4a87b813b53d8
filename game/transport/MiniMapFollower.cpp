/*
 * Places the mini-map camera in the late update, after the frame's ordinary updates. Centre,
 * rotation mode and range are read from the map system each time, so changes show at once; without
 * a centre the camera stays where it was.
 */
#include "game/transport/MiniMapFollower.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/render/camera.h"

void MiniMapFollower::OnLateUpdate() {
    engine::MiniMapSystem& map = engine::MiniMapOf(world());
    const engine::Transform* centre = map.centre();
    if (!centre) return;
    glm::vec3 up{0, 0, 1};
    if (map.rotateWithPlayer) {
        up = centre->forward();
        up.y = 0;
        // A centre facing straight up or down has no horizontal heading, and normalizing a zero
        // vector would give no valid direction.
        if (glm::length(up) < 1e-3f) up = {0, 0, 1};
    }
    const glm::vec3 below{centre->position().x, modelDepth, centre->position().z};
    transform().setPosition(below + glm::vec3(0, height, 0));
    transform().LookAt(below, glm::normalize(up));
    if (auto* camera = GetComponent<engine::Camera>()) camera->orthographicSize = map.range;
}

namespace {
const auto registered = engine::Reflect<MiniMapFollower>("MiniMapFollower")
                            .Field("modelDepth", &MiniMapFollower::modelDepth)
                            .Field("height", &MiniMapFollower::height);
} // namespace
