#pragma once

#include "engine/core/component.h"
#include "engine/core/system.h"
#include "engine/input/mobile_input.h"
#include "engine/ui/rect.h"

#include <glm/glm.hpp>
#include <imgui.h>
#include <map>
#include <string>
#include <vector>

namespace engine {

class World;

// Puts the on-screen driving controls of the player's mobile input mode on screen while its object
// is active (the scenes hang it on their vehicle controls, so switching to the helicopter's controls
// hides it). The controls feed Input's virtual axes and buttons while held.
class DrivingControls : public Component {
  public:
    float opacity = 0.85f;

    void OnActivated() override;
    void OnDeactivated() override;
};

// The live DrivingControls of a world.
class DrivingControlsRegistry : public System {
  public:
    std::vector<DrivingControls*> live;
};
DrivingControlsRegistry& DrivingControlsOf(World& world);

// Lays out, draws and works the controls of one mode: buttons (arrows, pedals, handbrake), a
// steering wheel turned by dragging round it, or a stick. Pointers are window pixels (y down) with an
// id each (the mouse, or a finger), so two thumbs can steer and brake at once.
class DrivingControlsOverlay {
  public:
    struct Placed {
        OnScreenControl control;
        Rect rect; // pixels, y down
        bool held = false;
        glm::vec2 stick{0.0f};  // a stick's deflection, -1..1 each way (y up)
        float wheelTurn = 0.0f; // a wheel's turn, -1 (full left) .. 1
    };

    // Lays the mode's controls out for a screen of `screen` pixels; keeps what is held.
    void Layout(MobileInputMode mode, glm::vec2 screen);
    const std::vector<Placed>& controls() const { return placed_; }

    // Returns whether the pointer landed on a control (and so belongs to it until released).
    bool PointerDown(long id, glm::vec2 pixel);
    void PointerMoved(long id, glm::vec2 pixel);
    void PointerUp(long id);
    void ReleaseAll();

    // The value each axis and button of the mode gets from what is held now.
    std::map<std::string, float> AxisValues() const;
    std::map<std::string, bool> ButtonValues() const;
    // Hands those values to Input.
    void Apply() const;

    void Draw(ImDrawList& list, float opacity) const;

  private:
    struct Grab {
        std::size_t control;
        glm::vec2 start;
        float startAngle;
        float startTurn;
    };
    void update(Placed& p, const Grab& grab, glm::vec2 pixel);

    MobileInputMode mode_ = MobileInputMode::touchButtons;
    bool laidOut_ = false;
    glm::vec2 screen_{0.0f};
    std::vector<Placed> placed_;
    std::map<long, Grab> grabs_;
};

} // namespace engine
