#pragma once

namespace engine {
class Transform;
}

// Turns a transform by `degrees` about each of its enabled local axes, X then Y then Z (the spinners
// of fans, rotors and signs).
void TurnAboutAxes(engine::Transform& transform, float degrees, bool x, bool y, bool z);
