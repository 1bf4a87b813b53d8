/*
 * Queues decisions until they are a reaction time old, then moves the held controls towards the
 * newest due one.
 */
#include "engine/vehicles/human_hands.h"

#include <algorithm>

namespace engine {

const HumanHands::Controls& HumanHands::Step(const Controls& decided, float dt) {
    clock_ += dt;
    pending_.push_back({clock_, decided});
    while (!pending_.empty() && pending_.front().at <= clock_ - reactionTime + 1e-5f) {
        reached_ = pending_.front().controls;
        pending_.pop_front();
    }
    for (std::size_t i = 0; i < held_.size(); ++i) {
        const float step = rates[i] * dt;
        // At rate 3 and dt 0.02, a control moves at most 0.06.
        held_[i] = std::clamp(reached_[i], held_[i] - step, held_[i] + step);
    }
    return held_;
}

} // namespace engine
