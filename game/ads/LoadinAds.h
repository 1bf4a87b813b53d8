#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"

// A loading overlay that shows an interstitial behind it, then fades itself out and switches itself
// off, 5 seconds of real time after each activation.
class LoadinAds : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> LoadingPanel; // the overlay that fades out
    bool MainMenu = false; // true: the mediated interstitial; false: the one without mediation

    void OnActivated() override;
    engine::Routine load();
};
