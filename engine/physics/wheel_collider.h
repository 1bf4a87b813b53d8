#pragma once

#include "engine/core/component.h"
#include "engine/physics/layers.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Collider;

// A wheel with a spring: a ray from the object's position down the body's -Y, suspension
// `suspensionDistance` plus `radius` long. It belongs to the nearest live rigid body above it, and
// the wheels of one body make one vehicle. Inputs are torques and a steering angle; outputs say
// how the wheel is rolling. Field changes are picked up at the next physics step.
class WheelCollider final : public Component {
  public:
    float radius = 0.4f;               // metres
    float width = 0.25f;               // metres (drawing and skid marks)
    float suspensionDistance = 0.25f;  // rest length of the spring, metres
    float suspensionStiffness = 30.0f; // spring rate per kilogram of chassis, 1/s^2
    float dampingCompression = 2.4f;   // per kilogram of chassis
    float dampingRelaxation = 3.2f;    // per kilogram of chassis
    float frictionSlip = 1.6f;         // grip: how much of the load the tyre can turn into traction
    float rollInfluence = 0.1f;        // 0 keeps the body level in turns, 1 is fully physical
    float maxSuspensionForce = 0.0f;   // newtons; 0 lets the wheel carry four times its share of the weight
    LayerMask groundMask = ~LayerBit(kLayerPedestrian); // what the tyre rolls on (triggers never)

    // Inputs
    float motorTorque = 0.0f; // newton-metres, positive drives forward
    float brakeTorque = 0.0f; // newton-metres, always slows the wheel
    float steerAngle = 0.0f;  // degrees, positive turns right

    // Outputs, as of the last physics step
    bool isGrounded() const { return grounded_; }
    float rpm() const { return rpm_; }
    float compression() const { return compression_; } // 0 fully extended .. 1 at rest length or shorter
    glm::vec3 contactPoint() const { return contactPoint_; }
    Collider* groundCollider() const { return groundCollider_; }
    float sidewaysSlip() const { return sideSlip_; } // 0 gripping .. 1 sliding
    // Where to draw the wheel: centre and rotation (spin and steering included).
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;

    void OnActivated() override;
    void OnDeactivated() override;

  private:
    friend class PhysicsScene;
    bool grounded_ = false;
    float rpm_ = 0.0f;
    float compression_ = 0.0f;
    float spin_ = 0.0f; // radians, kept across vehicle rebuilds
    float sideSlip_ = 0.0f;
    glm::vec3 contactPoint_{0.0f};
    glm::vec3 drawPosition_{0.0f};
    glm::quat drawRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasDrawPose_ = false;
    Collider* groundCollider_ = nullptr;
};

} // namespace engine
