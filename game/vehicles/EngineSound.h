#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

// The engine's hum of a car: its pitch rises with the revs.
class EngineSound : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> source;

    void OnUpdate() override;
};
