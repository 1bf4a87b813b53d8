#pragma once

#include "engine/core/text_codec.h"

#include <string>
#include <vector>

namespace engine {

// How a phone player drives: the vehicle controller's mobile input setting.
enum class MobileInputMode {
    touchButtons = 0,  // left/right arrows, gas and brake pedals
    tilt = 1,          // steer by tilting the phone (accelerometer), pedals on screen
    steeringWheel = 2, // an on-screen wheel to turn, pedals on screen
    joystick = 3,      // one on-screen stick for steering and gas/brake
};
template <>
struct EnumNames<MobileInputMode> {
    static constexpr EnumName kValues[] = {
        {"touchButtons", 0}, {"tilt", 1}, {"steeringWheel", 2}, {"joystick", 3}};
};

// One on-screen control a mode needs; the UI draws it and, while it is held or moved, feeds
// Input::SetVirtualAxis / SetVirtualButton with `axis` or `button`.
struct OnScreenControl {
    enum class Kind { button, wheel, stick };
    Kind kind;
    std::string name;   // "SteerLeft", "Gas", ...
    std::string axis;   // the axis it drives ("" for a plain button)
    float value = 0;    // what a held button puts on the axis
    std::string axis2;  // a stick's second axis
    std::string button; // the button it presses ("" for an axis control)
};

// The on-screen driving controls of a mode, in drawing order.
std::vector<OnScreenControl> DrivingControlsFor(MobileInputMode mode);

} // namespace engine
