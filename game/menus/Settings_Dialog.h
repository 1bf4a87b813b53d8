#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

#include <string>
#include <vector>

// The control-scheme dialog: steering wheel, touch buttons or tilt, written into the vehicle
// controller's mobile input mode at once. A highlighter slides under the chosen option, or jumps there
// while the game is paused.
class Settings_Dialog : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> backGroundRectTrans;
    engine::Ref<engine::RectTransform> highLighter;
    std::vector<engine::Ref<engine::RectTransform>> controllersPosition;
    engine::Ref<engine::SceneObject> steerBg;
    engine::Ref<engine::SceneObject> touchBg;
    engine::Ref<engine::SceneObject> tiltBg;

    // The highlighter's x under each option.
    static constexpr float kSteeringX = -170.0f;
    static constexpr float kTouchX = 0.0f;
    static constexpr float kTiltX = 180.0f;
    static constexpr float kSlideSeconds = 0.25f;

    void OnStart() override;
    void Buttons(std::string name);

  private:
    void showOption(engine::SceneObject* chosen);
    void moveHighlighter(float x);
};
