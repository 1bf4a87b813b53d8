#pragma once

#include "engine/core/component.h"

namespace engine {

// On-screen touch controls that step aside while the keys or a pad drive: the branch is drawn (its
// canvas group's alpha 1) only while the player uses touch (Input::touchInUse), and comes back with
// the next touch. Needs a CanvasGroup on the same object.
class TouchControls : public Component {
  public:
    void OnActivated() override { OnUpdate(); }
    void OnUpdate() override;
};

} // namespace engine
