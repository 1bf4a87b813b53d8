#pragma once

#include <glm/vec3.hpp>
#include <vector>

class Mission_Path;

// A player who misses the checkpoint marker still goes on along the route: a waypoint counts as
// passed once the vehicle is well beyond it (beside it, not through it), once the vehicle has made
// more way towards the next waypoint than the marker itself is, or once a later waypoint is reached
// (another road). Heights are left out, so a helicopter flying over a marker passes it too.
namespace checkpoint_passing {

constexpr float kReach = 7.0f;    // metres from a later waypoint that count as reaching it
constexpr float kPassedBy = 6.0f; // metres beyond the waypoint, along the way to it
constexpr float kBeside = 25.0f;  // metres to the side of it, at most
constexpr float kMadeWay = 10.0f; // metres nearer the next waypoint than the marker is

// The last waypoint, `current` or later, that the vehicle at `vehicle` has passed or reached while
// the marker waits on `current` (the vehicle came to it from `from`), or -1 if none.
int PassedWaypoint(const std::vector<glm::vec3>& wayPoints, int current, glm::vec3 from, glm::vec3 vehicle);

// A follower's view of its path: where the path began and which waypoint the vehicle has passed.
class RouteWatch {
  public:
    void Begin(glm::vec3 vehicle) { start_ = vehicle; }
    // As PassedWaypoint, for the marker waiting on waypoint `visited` of `path`.
    int Passed(const Mission_Path& path, int visited, glm::vec3 vehicle);

  private:
    glm::vec3 start_{0.0f};
    std::vector<glm::vec3> route_; // kept to spare an allocation a frame
};

} // namespace checkpoint_passing
