#pragma once

#include "engine/core/ref.h"
#include "engine/ui/pointer.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class DroneController;
class Image;
} // namespace engine

// An on-screen joystick: the touch inside the base image becomes a vector of length at most 1 (the
// base's centre is (0, 0), its edges -1 and 1), the knob follows it, and the two components go out as
// separate float events. Named "RightJoystick" it flies the helicopter sideways and forward, named
// "LeftJoystick" it turns it and makes it climb or sink.
class PAUI_Joystick : public engine::PointerHandler {
  public:
    // Listeners take one float. Each listener added here has a handle to remove it by.
    class PA_ValueEvent {
      public:
        using Listener = std::function<void(float)>;
        std::uint64_t AddListener(Listener listener);
        void RemoveListener(std::uint64_t handle);
        void Invoke(float value) const;
        std::size_t listenerCount() const { return listeners_.size(); }

      private:
        std::vector<std::pair<std::uint64_t, Listener>> listeners_;
        std::uint64_t next_ = 1;
    };

    PA_ValueEvent joystickTouchX;
    PA_ValueEvent joystickTouchY;
    engine::Ref<engine::Image> joystick;       // the base image: this object's own
    engine::Ref<engine::Image> joystickHandle; // the knob: the image on the base's first child
    glm::vec2 outputVector{0.0f};
    engine::Ref<engine::DroneController> droneController; // the helicopter's, found when activated

    void OnActivated() override;
    void OnStart() override;
    void OnDeactivated() override;
    void OnPointerDown(const engine::PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent&) override { Release(); }

    // The output for a touch at `pixel` (window pixels); false when the pixel cannot be placed on the base.
    bool DragTo(glm::vec2 pixel);
    void Release();
    void MoveJoystickHandle(glm::vec2 inputVector);

  private:
    glm::vec2 baseSize() const;
    engine::DroneController* drone();
    void wire();
    void unwire();

    std::vector<std::pair<PA_ValueEvent*, std::uint64_t>> wiring_; // the listeners this joystick added
};
