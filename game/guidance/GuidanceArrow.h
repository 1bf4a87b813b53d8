#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>

namespace engine {
class MiniMapMarker;
class SceneObject;
class Text;
} // namespace engine

// The HUD's arrow to where the player goes next, with the distance under it: the next checkpoint,
// else the trailer to couple, else the nearest bay, whichever the mini-map shows. It points the way
// as seen from the camera and turns smoothly, also when the target changes. It reads the mini-map's
// markers and player and leaves them alone.
class GuidanceArrow : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> needle; // turned about the screen's normal; shown with a target
    engine::Ref<engine::Text> distanceText;  // "125 m"
    float turnSharpness = 8.0f;              // 1/s

    // The marker pointed at now (null: none), how far it is and where the needle points (degrees,
    // clockwise from straight ahead).
    const engine::MiniMapMarker* target() const { return target_; }
    float distance() const { return distance_; }
    float bearing() const { return shownBearing_; }

    // "125 m", or "1.2 km" from a kilometre on.
    static std::string DistanceText(float metres);

    void OnLateUpdate() override;

  private:
    const engine::MiniMapMarker* pickTarget(const engine::Transform& player) const;
    float viewHeading() const;
    void show(bool shown);

    const engine::MiniMapMarker* target_ = nullptr;
    float distance_ = 0.0f;
    float shownBearing_ = 0.0f;
    bool snap_ = true;
};
