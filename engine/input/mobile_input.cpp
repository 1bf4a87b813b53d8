/*
 * Turns a mobile input mode into the on-screen controls it needs, steering controls first and the
 * shared pedals after them.
 */
#include "engine/input/mobile_input.h"

namespace engine {

std::vector<OnScreenControl> DrivingControlsFor(MobileInputMode mode) {
    using K = OnScreenControl::Kind;
    // Brake and Gas drive the same axis with opposite values, -1 and 1; Handbrake presses a button
    // and drives no axis.
    const std::vector<OnScreenControl> pedals = {
        {K::button, "Brake", "Vertical", -1.0f, "", ""},
        {K::button, "Gas", "Vertical", 1.0f, "", ""},
        {K::button, "Handbrake", "", 0.0f, "", "Handbrake"},
    };
    std::vector<OnScreenControl> controls;
    switch (mode) {
    case MobileInputMode::touchButtons:
        controls = {{K::button, "SteerLeft", "Horizontal", -1.0f, "", ""},
                    {K::button, "SteerRight", "Horizontal", 1.0f, "", ""}};
        break;
    case MobileInputMode::tilt:
        break; // the phone is the steering wheel
    case MobileInputMode::steeringWheel:
        controls = {{K::wheel, "SteeringWheel", "Horizontal", 0.0f, "", ""}};
        break;
    case MobileInputMode::joystick:
        // Returns before the pedals are appended: the stick's second axis is already Vertical, so
        // Brake and Gas would drive it too.
        return {{K::stick, "Joystick", "Horizontal", 0.0f, "Vertical", ""},
                {K::button, "Handbrake", "", 0.0f, "", "Handbrake"}};
    }
    controls.insert(controls.end(), pedals.begin(), pedals.end());
    return controls;
}

} // namespace engine
