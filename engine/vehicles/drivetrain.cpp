/*
 * Turns wheel speed and pedal into wheel torque. Each update picks a direction, derives engine rpm
 * through the current ratio, then either waits out a shift, starts one, or returns curve torque
 * times throttle and ratio.
 */
#include "engine/vehicles/drivetrain.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Drivetrain::TorqueAt(float rpm) const {
    const auto& curve = tuning_->engine.torqueCurve;
    if (curve.empty()) return 0.0f;
    if (rpm <= curve.front().x) return curve.front().y;
    for (std::size_t i = 1; i < curve.size(); ++i)
        if (rpm <= curve[i].x) {
            // Here rpm is above the previous point, so the divisor is positive even when two
            // points share an rpm.
            const float t = (rpm - curve[i - 1].x) / (curve[i].x - curve[i - 1].x);
            return curve[i - 1].y + t * (curve[i].y - curve[i - 1].y);
        }
    return curve.back().y;
}

float Drivetrain::ratio() const {
    const auto& g = tuning_->gearbox;
    if (gear_ > 0)
        return g.ratios[std::size_t(std::min<int>(gear_, int(g.ratios.size()))) - 1] * g.finalDrive;
    // The minus sign turns the torque backwards in reverse.
    if (gear_ < 0) return -g.reverse * g.finalDrive;
    return 0.0f;
}

float Drivetrain::Update(float dt, float wheelRpm, float throttle, int direction) {
    const auto& g = tuning_->gearbox;
    const auto& e = tuning_->engine;
    if (direction < 0 && gear_ >= 0) gear_ = -1;
    if (direction > 0 && gear_ <= 0) gear_ = 1;
    // With the clutch slipping at low speed the engine stays above idle; it revs with the pedal.
    const float fromWheels = std::abs(wheelRpm * ratio());
    // With idle 800, shift-down 1800 and full throttle, this gives 800 + 0.8 * 1000 = 1600 rpm.
    const float launch = e.idleRpm + throttle * (g.shiftDownRpm - e.idleRpm) * 0.8f;
    rpm_ = std::clamp(std::max(fromWheels, launch), e.idleRpm, e.maxRpm);
    // No torque flows during a shift, though rpm keeps following the wheels.
    if (shiftLeft_ > 0.0f) {
        shiftLeft_ -= dt;
        return 0.0f;
    }
    const int forwardGears = int(g.ratios.size());
    if (gear_ > 0 && gear_ < forwardGears && fromWheels > g.shiftUpRpm) {
        ++gear_;
        shiftLeft_ = g.shiftTime;
        return 0.0f;
    }
    if (gear_ > 1 && fromWheels < g.shiftDownRpm) {
        --gear_;
        shiftLeft_ = g.shiftTime * 0.5f;
        return 0.0f;
    }
    if (fromWheels >= e.maxRpm) return 0.0f; // the rev limiter
    return TorqueAt(rpm_) * throttle * ratio();
}

} // namespace engine
