#pragma once

#include "engine/core/component.h"
#include "engine/core/text_codec.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct BodyRecord;

// Which motions of a rigid body the solver may not change, in world axes. Values combine as bits.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (int(set) & int(flag)) == int(flag);
}

template <>
struct EnumNames<RigidbodyConstraints> {
    static constexpr EnumName kValues[] = {
        {"None", 0},
        {"FreezePositionX", 2},
        {"FreezePositionY", 4},
        {"FreezePositionZ", 8},
        {"FreezeRotationX", 16},
        {"FreezeRotationY", 32},
        {"FreezeRotationZ", 64},
        {"FreezePosition", 14},
        {"FreezeRotation", 112},
        {"FreezeAll", 126},
    };
};

enum class ForceMode {
    Force,          // newtons, over the next step
    Acceleration,   // metres per second squared, whatever the mass
    Impulse,        // newton-seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
};

// A body the physics world moves: its object's transform follows the simulation, and moving the
// transform from code teleports the body. Kinematic bodies follow their transform instead and push
// dynamic bodies out of the way. Field changes are picked up at the next physics step.
class Rigidbody final : public Component {
  public:
    float mass = 1.0f;         // kilograms
    float drag = 0.0f;         // linear damping, 0-1 per second
    float angularDrag = 0.05f; // angular damping, 0-1 per second
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    glm::vec3 centerOfMass{0.0f}; // in the object's space, metres

    // "Freeze all" and "remove all constraints", the way the game says it.
    void FreezeAll() { constraints = RigidbodyConstraints::FreezeAll; }
    void RemoveAllConstraints() { constraints = RigidbodyConstraints::None; }

    glm::vec3 velocity() const; // metres per second
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const; // radians per second, world axes
    void setAngularVelocity(glm::vec3 w);
    float speed() const { return glm::length(velocity()); }
    glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(glm::vec3 localForce, ForceMode mode = ForceMode::Force);

    // Kinematic bodies: move over the next step, pushing what is in the way (a transform change
    // teleports instead).
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    // The body's pose as simulated (its object's pose after the last step).
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 worldCenterOfMass() const;

    bool IsSleeping() const;
    void WakeUp();
    std::uint32_t id() const { return id_; } // from the same sequence as collider ids

    Rigidbody();

    void OnActivated() override;
    void OnDeactivated() override;

  private:
    friend class PhysicsScene;
    BodyRecord* record_ = nullptr;
    std::uint32_t id_;
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
};

} // namespace engine
