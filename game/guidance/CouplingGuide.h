#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class AudioSource;
class LineRenderer;
class SceneObject;
class Text;
class VehicleController;
} // namespace engine

// Help for coupling and backing up a rig. While the truck is near the trailer it has to couple, a line
// runs from the truck's hitch to the trailer's coupling point and a readout gives the gap and the angle
// between the two, both turning green once the truck is lined up; backing up, a beeper beeps faster
// as the gap closes. On coupling "Trailer coupled" shows for a moment. Backing up with the trailer
// coupled, a line on the ground shows where the trailer's wheels will go with the steering as it is.
class CouplingGuide : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> readoutPanel;
    engine::Ref<engine::Text> readout;              // "3.4 m   12°"
    engine::Ref<engine::SceneObject> coupledBanner; // "Trailer coupled"
    engine::Ref<engine::AudioSource> beeper;
    engine::Ref<engine::LineRenderer> guideLine;   // hitch to coupling point
    engine::Ref<engine::LineRenderer> trailerPath; // where the trailer goes backing up
    float guideRange = 30.0f;                      // metres from the trailer at which the guide shows
    float beepRange = 15.0f;                       // metres at which the beeper starts, backing up
    float bannerSeconds = 2.5f;

    // What the guide shows now.
    bool guiding() const { return guiding_; }
    bool aligned() const { return aligned_; }
    float gap() const { return gap_; }     // metres from the hitch to the coupling point
    float angle() const { return angle_; } // degrees between truck and trailer
    int beeps() const { return beeps_; }   // beeps so far
    // Seconds between two beeps at a gap, backing up (0: silent).
    float BeepInterval(float gapMetres) const;
    // The trailer's axle positions while the truck backs up `metres` with its wheels at `steerDegrees`.
    static std::vector<glm::vec3> PredictTrailerPath(const engine::VehicleController& truck,
                                                     const engine::SceneObject& trailer, float steerDegrees,
                                                     float metres);

    void OnLateUpdate() override;

  private:
    void guide(engine::VehicleController& truck, engine::SceneObject& trailer);
    void showPath(engine::VehicleController& truck, engine::SceneObject& trailer);
    void beep(float interval);
    void hideGuide();

    bool guiding_ = false, aligned_ = false, wasCoupled_ = false;
    float gap_ = 0.0f, angle_ = 0.0f;
    float sinceBeep_ = 0.0f, bannerLeft_ = 0.0f;
    int beeps_ = 0;
};
