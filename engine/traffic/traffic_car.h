#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/vehicles/vehicle_tuning.h"

#include <cstdint>

namespace engine {

class RoadGraph;

// An AI car of the traffic: it drives the lanes of a road graph at its cruising speed, slows for
// turns, keeps its distance to whatever is ahead (cars, the player, people), brakes for obstacles,
// stops at red lights and never stands in a place kept clear. A hard knock throws it off its lane for a
// while; it drifts to a stop and then finds its way back (or is picked up again by the spawner).
class TrafficCar : public Component {
  public:
    TrafficCarTuning tuning;
    Ref<RoadGraph> roads;
    int lane = -1;          // the lane it drives now
    std::uint32_t seed = 1; // picks its turns

    float speed() const { return speed_; }             // m/s along its heading
    float targetSpeed() const { return targetSpeed_; } // m/s it wants now
    bool knocked() const { return knocked_ > 0.0f; }
    bool blocked() const { return blocked_; }     // something is in its way
    float laneOffset() const { return offLane_; } // metres from its lane's line
    // Seconds it has stood with something in its way (a red light does not count).
    float stuckSeconds() const { return stuck_; }
    // Held up by other traffic for a while, it stops giving way and goes on.
    bool goingOn() const { return goingOn_ > 0.0f; }
    // Held up by the player's vehicle standing across its way, it backs off a little.
    bool backingOff() const { return backingOff_ > 0.0f; }

    // Puts it on a lane at a distance along it, facing down the lane.
    void PlaceOnLane(int lane, float along);

    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnCollisionStart(const Collision& collision) override;

  private:
    void followLane();
    void clearDeadlock(float dt);
    float limitForObstacles(float want);
    // Metres from its front to the stop line of a red (or a stoppable amber) light on its lane.
    float stopLineAhead() const;
    float limitForSignal(float want) const;
    float limitForKeepClear(float want) const;
    bool roomBehind();

    float speed_ = 0.0f;
    float targetSpeed_ = 0.0f;
    float knocked_ = 0.0f;
    float wantHeading_ = 0.0f;
    float wantY_ = 0.0f;
    float offLane_ = 0.0f;
    bool blocked_ = false;
    bool blockedByTraffic_ = false;
    bool blockedByPlayer_ = false;
    float waited_ = 0.0f; // seconds stopped behind or across other traffic cars
    float stuck_ = 0.0f;
    float goingOn_ = 0.0f;    // seconds left of ignoring other traffic cars to clear a deadlock
    float backingOff_ = 0.0f; // seconds left of backing away from the player
    int nextLane_ = -1;
};

} // namespace engine
