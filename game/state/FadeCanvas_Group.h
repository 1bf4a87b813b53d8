#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"

// Fades, shows, hides and slides a UI panel; menu buttons and panel events call its operations.
class FadeCanvas_Group : public engine::Component {
  public:
    float alphaFadeSeconds = 0.1f;                   // time constant of setVisibility's fade
    engine::Ref<engine::CanvasGroup> cg;             // the panel's own canvas group
    engine::Ref<engine::CanvasGroup> subLevelCanvas; // a second panel that FadeCanvas fades in
    float leftMovingSpeed = 0.5f;                    // seconds of MoveLeft's slide

    void SetAlphaSpeed(float speed);
    // Replaces any running fade of this component with one towards `alpha`.
    void setVisibility(float alpha);
    void DisableAfterTime(float time);
    void DisableMe();
    void EnableAfterTime(float time);
    void EnableMe();
    void SetLeftMovingSpeed(float speed);
    void MoveLeft(float x);
    void FadeCanvas();
    void SetVis(engine::Ref<engine::CanvasGroup> group, float v);

  private:
    engine::Routine fadeTowards(float alpha);
};
