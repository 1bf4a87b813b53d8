#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/menus/HintAnimation.h"
#include "game/menus/HintVisualManager.h"

// A hint that plays on its first showing after installation only. The flag is kept in the preference
// store under the object's own name, so objects of the same name share it.
class ScrollController : public engine::Component {
  public:
    engine::Ref<HintVisualManager> visualManger;
    engine::Ref<HintAnimation> anim;

    void OnActivated() override;
};
