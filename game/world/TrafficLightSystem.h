#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

// One junction's light sequence: a ring of eight phase objects, one shown at a time, stepped through
// in order on scaled time. The even phases are long (10 s), the odd ones between them short (2 s).
class TrafficLightSystem : public engine::Component {
  public:
    static constexpr int kPhases = 8;
    static constexpr int kLongPhaseSeconds = 10;
    static constexpr int kShortPhaseSeconds = 2;

    std::vector<engine::Ref<engine::SceneObject>> trafficLights; // the phase objects, in cycle order
    int count = 0;                                               // the phase shown now

    // Empty when every phase object is there, else what is missing.
    std::string MissingPhases() const;
    static int SecondsOf(int phase) { return phase % 2 == 1 ? kShortPhaseSeconds : kLongPhaseSeconds; }

    void OnActivated() override;
    void OnStart() override;

  private:
    engine::Routine Lights(int waitTime);
    void start(int waitTime);
    bool started_ = false;
};
