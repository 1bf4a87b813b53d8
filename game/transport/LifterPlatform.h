#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

// On a lifter whose platform moves: while the platform goes down and up, a vehicle held by the lifter
// stands still where it is (its horizontal motion is stopped, like chocks under its wheels) and is
// kept awake, so that it rides the platform on its wheels and never drives over the edge of a lowered
// platform. Once the ride is over and the lifter has held nothing for `rearmDelay` seconds, its
// animator's "open" is cleared, so that the next vehicle rolling onto it gets the same ride.
class LifterPlatform : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;
    float rearmDelay = 2.0f; // real seconds

    void OnUpdate() override;
    void OnPhysicsStep() override;

  private:
    bool riding() const;
    float emptyFor_ = 0.0f;
};
