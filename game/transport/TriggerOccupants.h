#pragma once

#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Collider;
}

// The colliders inside a trigger volume. A vehicle touches a volume with each collider of its body,
// and two vehicles can be in it at once: it is empty only when the last of them has left. A collider
// destroyed or switched off inside leaves without an exit, so those are forgotten.
class TriggerOccupants {
  public:
    // Each returns whether the volume is occupied afterwards.
    bool Enter(engine::Collider& collider);
    bool Exit(engine::Collider& collider);
    bool Refresh();
    bool occupied() const { return !inside_.empty(); }

  private:
    std::vector<engine::Ref<engine::Collider>> inside_;
};
