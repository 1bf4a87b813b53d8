#include "game/world/PAUI_Joystick.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/vehicles/drone_controller.h"

#include <algorithm>

namespace {
// At full deflection the knob's centre sits this fraction of the base's size from its rest point.
constexpr float kKnobTravel = 1.0f / 4.5f;
} // namespace

std::uint64_t PAUI_Joystick::PA_ValueEvent::AddListener(Listener listener) {
    listeners_.emplace_back(next_, std::move(listener));
    return next_++;
}

void PAUI_Joystick::PA_ValueEvent::RemoveListener(std::uint64_t handle) {
    std::erase_if(listeners_, [handle](const auto& l) { return l.first == handle; });
}

void PAUI_Joystick::PA_ValueEvent::Invoke(float value) const {
    // A copy: a listener may add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        l.second(value);
}

void PAUI_Joystick::OnActivated() { wire(); }

void PAUI_Joystick::OnStart() {
    joystick = GetComponent<engine::Image>();
    engine::SceneObject& base = sceneObject();
    joystickHandle = base.childCount() > 0 ? base.child(0)->GetComponent<engine::Image>() : nullptr;
}

// A stick let go by being hidden lets its helicopter go too, then forgets it: the wiring is made for
// the helicopter of the mission that shows the stick, and a later mission brings its own.
void PAUI_Joystick::OnDeactivated() {
    if (outputVector != glm::vec2(0.0f)) Release();
    unwire();
}

// Each input goes through this joystick, which holds the helicopter by a reference that reads null once
// that helicopter is gone; then it looks again for the one flying now, and does nothing without one.
void PAUI_Joystick::wire() {
    unwire();
    droneController = nullptr;
    drone();
    using Input = void (engine::DroneController::*)(float);
    const auto add = [this](PA_ValueEvent& event, Input input) {
        const std::uint64_t handle = event.AddListener([this, input](float value) {
            if (engine::DroneController* d = drone()) (d->*input)(value);
        });
        wiring_.emplace_back(&event, handle);
    };
    if (name() == "RightJoystick") {
        add(joystickTouchX, &engine::DroneController::SetStrafe);
        add(joystickTouchY, &engine::DroneController::SetDrive);
    } else if (name() == "LeftJoystick") {
        add(joystickTouchX, &engine::DroneController::SetYaw);
        add(joystickTouchY, &engine::DroneController::SetLift);
    }
}

void PAUI_Joystick::unwire() {
    for (const auto& [event, handle] : wiring_)
        event->RemoveListener(handle);
    wiring_.clear();
}

engine::DroneController* PAUI_Joystick::drone() {
    if (!droneController)
        if (engine::SceneObject* heli = world().FindWithTag("Heli"))
            droneController = heli->GetComponent<engine::DroneController>();
    return droneController.get();
}

glm::vec2 PAUI_Joystick::baseSize() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    return rect ? rect->size() : glm::vec2(0.0f);
}

void PAUI_Joystick::OnDrag(const engine::PointerEvent& event) { DragTo(event.position); }

bool PAUI_Joystick::DragTo(glm::vec2 pixel) {
    glm::vec2 local;
    const glm::vec2 size = baseSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    if (!engine::ScreenPointToLocalPointInRectangle(sceneObject(), pixel, local)) return false;
    // The rectangle's lower-left corner counts as its origin, whatever the pivot.
    const auto* rect = GetComponent<engine::RectTransform>();
    const glm::vec2 fraction = (local - rect->rect().min) / size;
    outputVector = fraction * 2.0f - 1.0f;
    if (glm::length(outputVector) > 1.0f) outputVector = glm::normalize(outputVector);
    MoveJoystickHandle(outputVector);
    joystickTouchX.Invoke(outputVector.x);
    joystickTouchY.Invoke(outputVector.y);
    return true;
}

void PAUI_Joystick::Release() {
    outputVector = glm::vec2(0.0f);
    MoveJoystickHandle(outputVector);
    joystickTouchX.Invoke(0.0f);
    joystickTouchY.Invoke(0.0f);
}

void PAUI_Joystick::MoveJoystickHandle(glm::vec2 inputVector) {
    engine::Image* knob = joystickHandle.get();
    auto* rect = knob ? knob->GetComponent<engine::RectTransform>() : nullptr;
    if (rect) rect->setAnchoredPosition(inputVector * baseSize() * kKnobTravel);
}

namespace {
const auto registered = engine::Reflect<PAUI_Joystick>("PAUI_Joystick")
                            .Field("joystick", &PAUI_Joystick::joystick)
                            .Field("joystickHandle", &PAUI_Joystick::joystickHandle)
                            .Field("outputVector", &PAUI_Joystick::outputVector)
                            .Field("droneController", &PAUI_Joystick::droneController)
                            .Op("DragTo", &PAUI_Joystick::DragTo)
                            .Op("Release", &PAUI_Joystick::Release)
                            .Op("MoveJoystickHandle", &PAUI_Joystick::MoveJoystickHandle);
} // namespace
