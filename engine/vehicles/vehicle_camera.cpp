#include "engine/vehicles/vehicle_camera.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/settings.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kOrbitPerMouse = 0.05f; // radians per unit of "Mouse X"
constexpr float kOrbitReturn = 1.5f;    // 1/s back behind the vehicle once let go
constexpr float kReversingSpeed = 0.5f; // m/s backwards before the rear view turns round
constexpr float kCabLookAhead = 20.0f;  // metres ahead the cab view looks at
constexpr float kCabLookDown = 1.0f;    // metres below the eye at that distance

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
    restoreChoice();
    snapNext_ = true;
    Reframe();
}

void VehicleCamera::OnUpdate() {
    if (restoredKind_ != vehicleKind) restoreChoice(); // the kind was set after activation
    if (Input::GetButtonDown("Camera")) NextView();
}

const CameraView& VehicleCamera::view() const {
    const auto& set = CameraSetFor(vehicleKind);
    return set[view_ < set.size() ? view_ : 0];
}

void VehicleCamera::NextView() {
    const auto& set = CameraSetFor(vehicleKind);
    view_ = (view_ + 1) % set.size();
    snapNext_ = true;
    Settings::Change([&](PlayerSettings& s) { s.cameras[vehicleKind] = set[view_].name; });
}

void VehicleCamera::SetView(std::string name) {
    const auto& set = CameraSetFor(vehicleKind);
    for (std::size_t i = 0; i < set.size(); ++i)
        if (set[i].name == name) {
            if (i != view_) snapNext_ = true;
            view_ = i;
            Settings::Change([&](PlayerSettings& s) { s.cameras[vehicleKind] = name; });
            return;
        }
    Log::Warning("the " + vehicleKind + " camera has no view \"" + name + "\"");
}

void VehicleCamera::restoreChoice() {
    restoredKind_ = vehicleKind;
    const auto& chosen = Settings::current().cameras;
    const auto it = chosen.find(vehicleKind);
    const auto& set = CameraSetFor(vehicleKind);
    view_ = 0;
    if (it != chosen.end())
        for (std::size_t i = 0; i < set.size(); ++i)
            if (set[i].name == it->second) view_ = i;
}

bool VehicleCamera::reversing(const SceneObject& vehicle, glm::vec3 forward) const {
    const auto* body = vehicle.GetComponent<Rigidbody>();
    return body && glm::dot(body->velocity(), forward) < -kReversingSpeed;
}

void VehicleCamera::followCab(const glm::mat4& vehicle) {
    const glm::vec3 eye{vehicle * glm::vec4(view().eye, 1.0f)};
    const glm::vec3 ahead = glm::normalize(glm::vec3(vehicle[2]));
    transform().setPosition(eye);
    transform().LookAt(eye + ahead * kCabLookAhead - glm::vec3(0, kCabLookDown, 0));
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
    const CameraView& v = view();
    if (v.kind == CameraViewKind::cab) return followCab(m);
    const glm::vec3 targetPos{m[3]};
    const glm::vec3 f{m[2]};
    float heading = std::atan2(f.x, f.z);
    if (v.kind == CameraViewKind::rear && reversing(*vehicle, f)) heading = WrapAngle(heading + kPi);
    const float back = (towingFraming_ ? towingDistance : distance) * v.distanceScale;
    const float up = (towingFraming_ ? towingHeight : height) * v.heightScale;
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
                            .Field("vehicleKind", &VehicleCamera::vehicleKind)
                            .Op("Reframe", &VehicleCamera::Reframe)
                            .Op("NextView", &VehicleCamera::NextView)
                            .Property("view", &VehicleCamera::viewName, &VehicleCamera::SetView);
}

} // namespace engine
