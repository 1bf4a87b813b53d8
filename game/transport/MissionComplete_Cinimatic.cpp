/*
 * Circles a camera around the target. Activation puts the camera at its starting offset, and each
 * update turns it a little further from where it stands, so the camera's own position holds the
 * progress of the orbit.
 */
#include "game/transport/MissionComplete_Cinimatic.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

#include <glm/gtc/quaternion.hpp>

MissionComplete_Cinimatic* MissionComplete_Cinimatic::Instance = nullptr;

namespace {
constexpr float kDegreesPerSecond = 30.0f;
const glm::vec3 kStartOffset{0.0f, 20.0f, -15.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
} // namespace

void MissionComplete_Cinimatic::OnCreated() { Instance = this; }

void MissionComplete_Cinimatic::OnDestroyed() {
    // If another rig has registered itself since, its entry must stay.
    if (Instance == this) Instance = nullptr;
}

void MissionComplete_Cinimatic::OnActivated() {
    // The offset gives an orbit of radius 15 at height 20, which turning about the vertical axis
    // preserves.
    if (cam && target) cam->transform().setPosition(target->transform().position() + kStartOffset);
}

void MissionComplete_Cinimatic::OnUpdate() {
    if (!cam || !target) return;
    engine::Transform& camera = cam->transform();
    const glm::vec3 centre = target->transform().position();
    // Scaled by frame time: 0.02 seconds turns 0.6 degrees, and a full circle takes 12 seconds.
    const glm::quat turn = glm::angleAxis(glm::radians(kDegreesPerSecond * world().time().deltaTime), kUp);
    camera.setPositionAndRotation(centre + turn * (camera.position() - centre), turn * camera.rotation());
    camera.LookAt(centre);
}

namespace {
const auto registered = engine::Reflect<MissionComplete_Cinimatic>("MissionComplete_Cinimatic")
                            .Field("cam", &MissionComplete_Cinimatic::cam)
                            .Field("target", &MissionComplete_Cinimatic::target);
} // namespace
