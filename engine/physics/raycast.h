#pragma once

#include <glm/glm.hpp>
#include <limits>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider moves with, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f; // metres from the ray's origin

    SceneObject* object() const; // the collider's object
};

// Whether queries report trigger volumes.
enum class QueryTriggers { ignore, collide };

constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

} // namespace engine
