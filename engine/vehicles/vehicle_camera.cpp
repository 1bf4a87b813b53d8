#include "engine/vehicles/vehicle_camera.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kOrbitPerMouse = 0.05f; // radians per unit of "Mouse X"
constexpr float kOrbitReturn = 1.5f;    // 1/s back behind the vehicle once let go

float Ease(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

float WrapAngle(float a) {
    while (a > kPi)
        a -= 2 * kPi;
    while (a < -kPi)
        a += 2 * kPi;
    return a;
}

} // namespace

void VehicleCamera::SetTarget(SceneObject* vehicle) {
    target = vehicle;
    snapNext_ = true;
}

void VehicleCamera::Reframe() { towingFraming_ = towing && towing(); }

void VehicleCamera::OnActivated() {
    snapNext_ = true;
    Reframe();
}

glm::vec3 VehicleCamera::desiredPosition(glm::vec3 targetPos, float yaw, float back, float up) {
    const glm::vec3 behind{-std::sin(yaw), 0.0f, -std::cos(yaw)};
    const glm::vec3 look = targetPos + glm::vec3(0, lookHeight, 0);
    glm::vec3 want = targetPos + behind * back + glm::vec3(0, up, 0);
    PhysicsWorld& physics = PhysicsOf(world());
    // Not through walls: stop short of what stands between the vehicle and the camera.
    RaycastHit hit;
    const glm::vec3 toCamera = want - look;
    const float reach = glm::length(toCamera);
    if (reach > 1e-3f && physics.Raycast(look, toCamera, hit, reach + clearance, obstacles))
        want = look + toCamera / reach * std::max(hit.distance - clearance, 0.5f);
    // Not into the ground.
    if (physics.Raycast(want + glm::vec3(0, 50, 0), {0, -1, 0}, hit, 50 + clearance, obstacles))
        want.y = std::max(want.y, hit.point.y + clearance);
    return want;
}

void VehicleCamera::follow(float dt, bool snap) {
    SceneObject* vehicle = target.get();
    if (!vehicle) return;
    if (towing) towingFraming_ = towing();
    const glm::mat4 m = PhysicsOf(world()).DrawMatrix(*vehicle);
    const glm::vec3 targetPos{m[3]};
    const glm::vec3 f{m[2]};
    const float heading = std::atan2(f.x, f.z);
    const float back = towingFraming_ ? towingDistance : distance;
    const float up = towingFraming_ ? towingHeight : height;
    if (Input::GetButton("Fire2"))
        orbit_ = WrapAngle(orbit_ + Input::GetAxis("Mouse X") * kOrbitPerMouse);
    else
        orbit_ -= orbit_ * Ease(kOrbitReturn, dt);
    if (snap) {
        yaw_ = heading;
        back_ = back;
        up_ = up;
    } else {
        yaw_ = WrapAngle(yaw_ + WrapAngle(heading - yaw_) * Ease(turnSharpness, dt));
        back_ += (back - back_) * Ease(followSharpness * 0.5f, dt);
        up_ += (up - up_) * Ease(followSharpness * 0.5f, dt);
    }
    // The camera rides with the vehicle; only its bouncing up and down is smoothed out.
    if (snap)
        followY_ = targetPos.y;
    else
        followY_ += (targetPos.y - followY_) * Ease(followSharpness, dt);
    const glm::vec3 steady{targetPos.x, followY_, targetPos.z};
    Transform& t = transform();
    t.setPosition(desiredPosition(steady, yaw_ + orbit_, back_, up_));
    t.LookAt(steady + glm::vec3(0, lookHeight, 0));
}

void VehicleCamera::OnLateUpdate() {
    const float dt = world().time().deltaTime;
    if (dt <= 0.0f && !snapNext_) return; // paused: the view stands still
    follow(dt, snapNext_);
    snapNext_ = false;
}

namespace {
const auto registered = Reflect<VehicleCamera>("VehicleCamera")
                            .Field("target", &VehicleCamera::target)
                            .Field("distance", &VehicleCamera::distance)
                            .Field("height", &VehicleCamera::height)
                            .Field("towingDistance", &VehicleCamera::towingDistance)
                            .Field("towingHeight", &VehicleCamera::towingHeight)
                            .Op("Reframe", &VehicleCamera::Reframe);
}

} // namespace engine
