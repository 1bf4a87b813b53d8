#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/vehicles/vehicle_tuning.h"

namespace engine {

class RoadGraph;

// Someone walking a sidewalk (a walkway of the road graph), back and forth or round a loop. Its
// animator reads `walking` and `speed`. It stops for good when its capsule collider is disabled or
// its `animator` component (if set) is disabled, and when it finds itself far from its walkway
// (knocked away, or moved out of the world).
class Pedestrian : public Component {
  public:
    PedestrianTuning tuning;
    Ref<RoadGraph> roads;
    int walkway = -1;
    float along = 0.0f;      // metres along the walkway
    bool forward = true;     // walking towards the walkway's end
    Ref<Component> animator; // the animator of its figure (optional)

    // For the animator
    bool walking = false;
    float speed = 0.0f; // m/s

    void PlaceOnWalkway(int walkway, float along, bool forward);

    void OnPhysicsStep() override;

  private:
    bool mayWalk() const;
};

} // namespace engine
