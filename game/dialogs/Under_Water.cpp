/*
 * Compares its object's height with the water line each frame and, on a crossing, swaps the two
 * scenery roots and the main camera's clear mode and far plane. The two flags form a latch: each
 * switch disarms itself and arms the opposite one, so the work is done once per crossing.
 */
#include "game/dialogs/Under_Water.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/dialogs/DialogActions.h"

namespace {
constexpr glm::vec4 kWaterColour{0.0f, 0.4f, 0.7f, 1.0f};
constexpr float kBelowFarPlane = 1000.0f;
constexpr float kAboveFarPlane = 500.0f;
} // namespace

void Under_Water::OnStart() {
    // Set once, as it shows when goBelow changes the camera to a solid-colour clear; the skybox
    // covers it above water.
    if (engine::Camera* camera = engine::Camera::main(world())) camera->backgroundColor = kWaterColour;
}

void Under_Water::OnUpdate() {
    const float y = transform().position().y;
    // The line itself counts as above: with a level of 7, a height of 6.9 goes below and 7.0 goes
    // above, so both cannot fire in one frame.
    if (y < float(underwaterLevel) && justOnce) goBelow();
    if (y >= float(underwaterLevel) && justOnce2) goAbove();
}

void Under_Water::goBelow() {
    DialogActions::SetActive(outWaterEnvoirnment.get(), false);
    DialogActions::SetActive(underWaterEnvoirnment.get(), true);
    if (engine::Camera* camera = engine::Camera::main(world())) {
        camera->clearFlags = engine::CameraClear::solidColor;
        camera->farClipPlane = kBelowFarPlane;
    }
    justOnce = false;
    justOnce2 = true;
}

void Under_Water::goAbove() {
    DialogActions::SetActive(outWaterEnvoirnment.get(), true);
    DialogActions::SetActive(underWaterEnvoirnment.get(), false);
    justOnce = true;
    justOnce2 = false;
    if (engine::Camera* camera = engine::Camera::main(world())) {
        camera->clearFlags = engine::CameraClear::skybox;
        camera->farClipPlane = kAboveFarPlane;
    }
}

namespace {
const auto registered = engine::Reflect<Under_Water>("Under_Water")
                            .Field("underwaterLevel", &Under_Water::underwaterLevel)
                            .Field("justOnce", &Under_Water::justOnce)
                            .Field("justOnce2", &Under_Water::justOnce2)
                            .Field("underWaterEnvoirnment", &Under_Water::underWaterEnvoirnment)
                            .Field("outWaterEnvoirnment", &Under_Water::outWaterEnvoirnment);
} // namespace
