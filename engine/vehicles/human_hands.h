#pragma once

#include <array>
#include <deque>

namespace engine {

// A person's hands on the controls: what they decide reaches the controls a reaction time later,
// and each control moves at a limited rate however sudden the decision (a key ramps, a stick is
// pushed). Autopilots use it to drive and fly at a person's pace.
class HumanHands {
  public:
    static constexpr int kControls = 4;
    using Controls = std::array<float, kControls>;

    float reactionTime = 0.4f;              // seconds from seeing to acting
    Controls rates{3.0f, 3.0f, 3.0f, 3.0f}; // travel per second of each control (-1..1)

    // Takes this step's decision and returns the controls as the hands hold them now.
    const Controls& Step(const Controls& decided, float dt);
    const Controls& held() const { return held_; }

  private:
    struct Decision {
        float at;
        Controls controls;
    };
    std::deque<Decision> pending_;
    Controls reached_{}; // the newest decision old enough to have reached the hands
    Controls held_{};
    float clock_ = 0.0f;
};

} // namespace engine
