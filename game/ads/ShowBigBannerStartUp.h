#pragma once

#include "engine/core/component.h"

// Shows the medium rectangle at the bottom left 5 seconds after its scene object becomes active, and
// hides it when the object becomes inactive. A deactivation does not cancel the pending show.
class ShowBigBannerStartUp : public engine::Component {
  public:
    void OnActivated() override;
    void OnDeactivated() override;
    void ShowBanner();
};
