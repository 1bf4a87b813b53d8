#include "engine/vehicles/motorcycle_physics.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicles/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kFullLeanSpeed = 40.0f; // km/h at which a full steer gives the full lean
}

VehicleController* MotorcyclePhysics::controller() const { return GetComponent<VehicleController>(); }
float MotorcyclePhysics::speed() const { return controller() ? controller()->currentSpeed() : 0.0f; }
int MotorcyclePhysics::currentGear() const { return controller() ? controller()->currentGear() : 0; }

void MotorcyclePhysics::OnPhysicsStep() {
    VehicleController* c = controller();
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!c || !rb || !rb->isLive() || rb->isKinematic) return;
    const Transform& t = transform();
    const glm::vec3 f = t.forward();
    const glm::vec3 up = t.up();
    // The lean the bike should have, and the lean it has (roll about its own forward axis).
    const float steerShare =
        c->tuning.steering.maxAngle > 0 ? c->steerAngle() / c->tuning.steering.maxAngle : 0.0f;
    const float speedShare = std::clamp(std::abs(c->forwardSpeed()) / kFullLeanSpeed, 0.0f, 1.0f);
    const float want = steerShare * speedShare * maxLean;
    glm::vec3 flatRight = glm::cross(glm::vec3(0, 1, 0), f);
    if (glm::length(flatRight) < 1e-4f) return;
    flatRight = glm::normalize(flatRight);
    lean_ = glm::degrees(std::asin(std::clamp(glm::dot(up, flatRight), -1.0f, 1.0f)));
    // Turn about the forward axis towards the wanted lean, keeping the other spins.
    const glm::vec3 w = rb->angularVelocity();
    const float rollRate = glm::radians(lean_ - want) * leanSharpness;
    rb->setAngularVelocity(w - f * glm::dot(w, f) + f * rollRate);
}

namespace {
const auto registered = Reflect<MotorcyclePhysics>("MotorcyclePhysics")
                            .Field("maxLean", &MotorcyclePhysics::maxLean)
                            .Op("Speed", &MotorcyclePhysics::speed)
                            .Op("CurrentGear", &MotorcyclePhysics::currentGear);
}

} // namespace engine
