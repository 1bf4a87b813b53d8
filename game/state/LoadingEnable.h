#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"

// Shows the loading overlay when its screen appears, unless NMain_Menu.isLoad asks to skip it this
// once (a button that returns to a screen without a wait sets it). Either way the flag is cleared.
class LoadingEnable : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> Loading; // the overlay, carrying the Loading component
    engine::Ref<engine::CanvasGroup> loadingG;

    void OnActivated() override;
};
