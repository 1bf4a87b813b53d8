#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ProgressRing;
}

// The ring over a bay shows the bay's parking progress in the world while a car stands in it.
class BayRing : public engine::Component {
  public:
    engine::Ref<engine::ProgressRing> ring;

    void OnLateUpdate() override;
};
