#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

// A passenger who walks: sent to a target by the scene's stop logic, it turns to face it and walks
// there; at its destination it stops within reach of the door and stands.
class Passanger_ : public engine::Component {
  public:
    static constexpr float kWalkSpeed = 1.2f;    // metres per second
    static constexpr float kStopDistance = 2.0f; // from the destination

    std::string source_stop_tag = "StopA";
    std::string dest_stop_tag = "StopB";
    int fair = 100;
    glm::vec3 dir{0.0f};
    bool is_move = false;
    engine::Ref<engine::Animator> anim; // with a bool "Walk"
    engine::Ref<engine::SceneObject> target;
    bool is_destination = false;
    bool allow_to_enter = true;
    glm::vec3 bus_door_pos{0.0f};

    void RunAnimaiton(engine::Ref<engine::SceneObject> target_position, bool is_m);

    void OnStart() override;
    void OnUpdate() override;

  private:
    void setWalking(bool walking);
};
