#pragma once

#include "engine/core/component.h"

#include <vector>

namespace engine {

// A place the traffic keeps clear while its object is active (a checkpoint the player is to drive
// through, a bay): no car is put down in it and no car comes to a stand in it. A car whose way is
// held up just beyond it waits before it, the way drivers keep a junction's box clear; a car
// already in it drives on out.
class KeepClear : public Component {
  public:
    float radius = 8.0f; // metres, on the ground

    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

    // The places kept clear, of every world; a car looks at those of its own.
    static const std::vector<KeepClear*>& Live() { return live_; }

  private:
    static std::vector<KeepClear*> live_;
};

} // namespace engine
