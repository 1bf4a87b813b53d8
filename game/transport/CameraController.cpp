/*
 * Flies a viewer camera from input polled once per update and decides when the mouse may turn it.
 * Each update first brings the cursor into line with the secondary button, then moves the camera
 * along its present rotation, and turns it last, so a turn steers the movement from the next
 * update on. The turn is skipped while mouseLock is true, and Lock changes that flag together with
 * the cursor. Orbiting is left to the Rotate component on the parent, which the on-screen button
 * toggles and movement input switches off.
 */
#include "game/transport/CameraController.h"

#include "engine/core/developer_tools.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/transport/Rotate.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <imgui.h>

namespace {
// Looking straight up or down has no heading: the view stops just short of it.
constexpr float kMaxPitch = 89.0f;
} // namespace

void CameraController::OnStart() {
    pivot = sceneObject().parent();
    Lock(true);
}

// The flag runs opposite to the engine's: true frees and shows the cursor, false captures and
// hides it.
void CameraController::Lock(bool mouseLock_) {
    mouseLock = mouseLock_;
    engine::Input::SetCursorLocked(!mouseLock);
    engine::Input::SetCursorVisible(mouseLock);
}

void CameraController::ToggleOrbit() { setOrbiting(!orbiting); }

void CameraController::setOrbiting(bool on) {
    orbiting = on;
    // Without a parent, or a Rotate on it, the flag still changes but nothing spins.
    if (auto* spin = pivot ? pivot->GetComponent<Rotate>() : nullptr) spin->setEnabled(on);
}

void CameraController::OnUpdate() {
    using engine::Input;
    const bool turning = Input::GetButton("Fire2");
    // While nothing changes the two are opposites. Pressing the button makes both true, which
    // calls Lock(false) once; releasing makes both false and calls Lock(true).
    if (turning == mouseLock) Lock(!turning);
    const float horizontal = Input::GetAxis("Horizontal");
    const float vertical = Input::GetAxis("Vertical");
    if (horizontal != 0.0f || vertical != 0.0f) setOrbiting(false);
    const float step = speed * world().time().deltaTime;
    float up = 0.0f;
    if (Input::GetKey(engine::Key::Space)) up += step;
    if (Input::GetKey(engine::Key::LeftShift)) up -= step;
    engine::Transform& t = transform();
    // All three parts are rotated, so a tilted camera rises along its own up axis and not straight
    // up.
    t.setPosition(t.position() + t.rotation() * glm::vec3(horizontal * step, up, vertical * step));
    if (!mouseLock) turn(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
}

// Pitch and heading come from where the camera looks, so the roll the two turns add up to is dropped
// without the jumps of decomposed Euler angles.
void CameraController::turn(float mouseX, float mouseY) {
    engine::Transform& t = transform();
    const glm::quat turned = t.rotation() * glm::quat(glm::radians(glm::vec3(-mouseY * ySensitivity, 0, 0))) *
                             glm::quat(glm::radians(glm::vec3(0, mouseX * xSensitivity, 0)));
    const glm::vec3 forward = turned * glm::vec3(0, 0, 1);
    const float heading = std::atan2(forward.x, forward.z);
    // The inner clamp keeps asin defined when rounding pushes forward.y past 1. The sign flips
    // because a positive turn about x tips the view down: a forward.y of 0.5 gives a pitch of -30
    // degrees.
    const float pitch =
        std::clamp(glm::degrees(-std::asin(std::clamp(forward.y, -1.0f, 1.0f))), -kMaxPitch, kMaxPitch);
    t.setRotation(glm::angleAxis(heading, glm::vec3(0, 1, 0)) *
                  glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)));
}

void CameraController::OnGui() {
    if (!engine::DeveloperToolsShown() || !ImGui::GetCurrentContext()) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({20, screen.y - 110});
    ImGui::Begin("##orbit", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button("Orbit", {100, 25})) ToggleOrbit();
    ImGui::End();
}

namespace {
const auto registered = engine::Reflect<CameraController>("CameraController")
                            .Field("speed", &CameraController::speed)
                            .Field("xSensitivity", &CameraController::xSensitivity)
                            .Field("ySensitivity", &CameraController::ySensitivity)
                            .Field("mouseLock", &CameraController::mouseLock)
                            .Field("orbiting", &CameraController::orbiting)
                            .Field("pivot", &CameraController::pivot)
                            .Op("Lock", &CameraController::Lock)
                            .Op("ToggleOrbit", &CameraController::ToggleOrbit);
} // namespace
