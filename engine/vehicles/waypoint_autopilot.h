#pragma once

#include "engine/core/component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Drives the vehicle controller on its object along a list of points at a set speed (a negative
// speed backs along them): demo drives, cinematics and tests.
class WaypointAutopilot : public Component {
  public:
    std::vector<glm::vec3> waypoints;
    float speed = 30.0f;      // km/h
    float reachRadius = 4.0f; // metres: a point counts as passed this close
    bool loop = false;

    bool finished() const { return next_ >= waypoints.size() && !loop; }
    std::size_t nextIndex() const { return next_; }

    void OnPhysicsStep() override;

  private:
    std::size_t next_ = 0;
};

} // namespace engine
