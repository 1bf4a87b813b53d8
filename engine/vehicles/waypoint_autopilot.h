#pragma once

#include "engine/core/component.h"
#include "engine/core/text_codec.h"
#include "engine/vehicles/human_hands.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// How the autopilot drives: `exact` acts at once, steers as hard as it needs and cuts each point
// by its radius; `human` drives as a careful player with keys does (see HumanPace).
enum class AutopilotPace { exact, human };
template <>
struct EnumNames<AutopilotPace> {
    static constexpr EnumName kValues[] = {{"exact", 0}, {"human", 1}};
};

// A careful player's driving: acts a reaction time after seeing (steering for where the vehicle
// will point by then), turns the wheel at a key's rate, keeps to the line between points, slows
// down before a turn, turns in where the vehicle's turning circle meets the next leg and holds the
// wheel over until it points along it, stops on the last point, wanders a little off the line on the
// open road, and slows down and waits behind a car or a person in the way.
struct HumanPace {
    float reactionTime = 0.4f; // seconds
    float steerRate = 3.0f;    // stick travel per second, as a key ramps
    float turnSpeed = 14.0f;   // km/h through a right-angle turn
    float slowing = 1.5f;      // m/s² a person plans to slow down at
    float wander = 1.5f;       // metres either side of the line
    float wanderPeriod = 9.0f; // seconds
    float braking = 3.0f;      // m/s² a person brakes at for something in the way
    float gap = 4.0f;          // metres a person keeps to what is ahead
};

// Drives the vehicle controller on its object along a list of points at a set speed (a negative
// speed backs along them): demo drives, cinematics and tests.
class WaypointAutopilot : public Component {
  public:
    std::vector<glm::vec3> waypoints;
    float speed = 30.0f;      // km/h
    float reachRadius = 4.0f; // metres: a point counts as passed this close
    bool loop = false;
    AutopilotPace pace = AutopilotPace::exact;
    HumanPace human;

    // A new route, driven from its first point.
    void Follow(std::vector<glm::vec3> points) {
        waypoints = std::move(points);
        next_ = 0;
    }
    bool finished() const { return next_ >= waypoints.size() && !loop; }
    std::size_t nextIndex() const { return next_; }

    void OnPhysicsStep() override;

  private:
    bool passed(const glm::vec3& local, float distance) const;
    bool isLast() const;
    bool pastTheEnd() const;
    float turnInDistance() const;
    glm::vec3 lineAhead(glm::vec3 from, glm::vec3 to) const;
    float wantedSpeed(float distance) const;
    float wanderAt(float distance) const;
    float behindWhatIsAhead(float wanted) const;

    std::size_t next_ = 0;
    HumanHands hands_;
    float clock_ = 0.0f;
};

} // namespace engine
