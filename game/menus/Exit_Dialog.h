#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

#include <string>

// "Do you really want to quit?": No closes the dialog, Rate Us opens the game's store page, Yes quits.
class Exit_Dialog : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> backGroundRectTrans;

    static constexpr float kCloseDelay = 0.25f;

    void OnActivated() override;
    void Buttons(std::string name);
    void DisableDialog();
};
