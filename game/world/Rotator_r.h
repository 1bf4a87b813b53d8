#pragma once

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"

// Turns its object about the world vertical at a rate that follows a curve over time (a sign that
// slows and speeds up); any tilt is taken out on the first frame.
class Rotator_r : public engine::Component {
  public:
    engine::AnimationCurve curve; // speed factor over seconds
    float speed = 0.0f;           // degrees per frame at curve value 1
    float time = 0.0f;            // seconds so far

    void OnUpdate() override;
};
