#pragma once

#include "engine/core/system.h"
#include "engine/tween/tweens.h"

namespace engine {

class World;

// Runs a world's tweens once per frame, after the components' updates.
class TweenSystem : public System {
  public:
    explicit TweenSystem(World& world) : world_(world) {}
    void Update() override;
    Tweens& tweens() { return tweens_; }

  private:
    World& world_;
    Tweens tweens_;
};

// The tweens of a world, created on first use.
Tweens& TweensOf(World& world);

} // namespace engine
