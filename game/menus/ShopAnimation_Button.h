#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

// A button that pulses to draw the eye: its colour swings to pure green and back for as long as it is
// shown.
class ShopAnimation_Button : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> rect;

    static constexpr float kSwingSeconds = 0.3f;

    void OnActivated() override;

  private:
    glm::vec4 ownColour_{1.0f}; // the colour it swings from, taken when it is first shown
    bool hasOwnColour_ = false;
};
