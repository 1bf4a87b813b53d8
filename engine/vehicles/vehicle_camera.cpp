#include "engine/vehicles/vehicle_camera.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/settings/settings.h"
#include "engine/vehicles/trailer.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kOrbitPerMouse = 0.05f; // radians per unit of "Mouse X"
constexpr float kOrbitReturn = 1.5f;    // 1/s back behind the vehicle once let go
constexpr float kReversingSpeed = 0.5f; // m/s backwards before the rear view turns round
constexpr float kCabLookAhead = 20.0f;  // metres ahead the cab view looks at
constexpr float kCabLookDown = 1.0f;    // metres below the eye at that distance
constexpr float kHangsBelow = 2.0f;     // metres under the vehicle's origin where a hanging load starts
constexpr float kFramedShare = 0.6f;    // of the view's height that a vehicle and its hanging load fill
constexpr float kDownTheCable = 0.35f;  // where between the vehicle and its hanging load the view looks
constexpr float kHangingPitch = 16.0f;  // degrees the view looks down at them: the horizon stays in sight

float ease(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

float wrapAngle(float a) {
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

glm::vec3 VehicleCamera::desiredPosition(glm::vec3 look, glm::vec3 targetPos, float yaw, float back,
                                         float up) {
    const glm::vec3 behind{-std::sin(yaw), 0.0f, -std::cos(yaw)};
    glm::vec3 want = clearOfObstacles(look, targetPos + behind * back + glm::vec3(0, up, 0));
    // Not into the ground.
    RaycastHit hit;
    if (PhysicsOf(world()).Raycast(want + glm::vec3(0, 50, 0), {0, -1, 0}, hit, 50 + clearance, obstacles))
        want.y = std::max(want.y, hit.point.y + clearance);
    return want;
}

// A sphere swept from what the camera looks at out to where it wants to be stops at the first wall,
// lamp post or car: the camera comes in to just short of it, never inside it. Where that would bring it
// down onto the vehicle's own roof (a car or a wall right behind), it rises over what is in the way.
glm::vec3 VehicleCamera::clearOfObstacles(glm::vec3 look, glm::vec3 want) {
    constexpr float kRiseStep = 2.0f, kMostRise = 8.0f;
    glm::vec3 best = want;
    float bestClear = -1.0f;
    for (float rise = 0.0f; rise <= kMostRise; rise += kRiseStep) {
        const glm::vec3 toCamera = want + glm::vec3(0, rise, 0) - look;
        const float reach = glm::length(toCamera);
        RaycastHit hit;
        if (reach <= 1e-3f ||
            !PhysicsOf(world()).SphereCast(look, toCamera, probeRadius, hit, reach + clearance, obstacles))
            return look + toCamera;
        const float clear = std::max(hit.distance - clearance, 0.5f);
        if (clear > bestClear) {
            bestClear = clear;
            best = look + toCamera / reach * clear;
        }
        if (clear >= nearest) break;
    }
    return best;
}

// How far the camera has to rise so that the trailer and its load leave the cab in sight.
float VehicleCamera::riseOverLoad(glm::vec3 look, glm::vec3 want, const SceneObject& trailer) {
    constexpr float kStep = 1.5f, kMost = 9.0f;
    PhysicsWorld& physics = PhysicsOf(world());
    for (float rise = 0.0f; rise < kMost; rise += kStep) {
        const glm::vec3 from = want + glm::vec3(0, rise, 0);
        RaycastHit hit;
        if (!physics.Raycast(from, look - from, hit, glm::length(look - from), LayerBit(kLayerVehicle)))
            return rise;
        const SceneObject* seen = hit.object();
        if (!seen || (seen != &trailer && !seen->IsChildOf(trailer))) return rise;
    }
    return kMost;
}

// How far above what the camera looks at a roof over the vehicle is (a car carrier's upper deck, a
// bridge), or -1 where the sky is open. The vehicle itself does not count.
float VehicleCamera::roofAbove(glm::vec3 look, const SceneObject& vehicle) const {
    constexpr float kRoofReach = 12.0f;
    RaycastHit hit;
    if (!PhysicsOf(world()).Raycast(look, {0, 1, 0}, hit, kRoofReach, obstacles | LayerBit(kLayerVehicle)))
        return -1.0f;
    const SceneObject* seen = hit.object();
    return seen && (seen == &vehicle || seen->IsChildOf(vehicle)) ? -1.0f : hit.distance;
}

namespace {

// The coupled trailer riding under the followed truck, if there is one.
const SceneObject* coupledTrailer(const SceneObject& vehicle) {
    for (const Trailer* trailer : vehicle.GetComponentsInChildren<Trailer>())
        if (trailer->enabled()) return &trailer->sceneObject();
    return nullptr;
}

// The picture's vertical field of view, in radians.
float verticalFieldOfView(const SceneObject& cameraObject) {
    const Camera* camera = cameraObject.GetComponent<Camera>();
    return glm::radians(camera ? camera->fieldOfView : 60.0f);
}

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return glm::length(v) > 1e-4f ? glm::normalize(v) : glm::vec3(0, 0, 1);
}

float headingOf(glm::vec3 forward) { return std::atan2(forward.x, forward.z); }

} // namespace

// The lowest active child of the vehicle hanging below it, within reach.
const SceneObject* VehicleCamera::hangingLoad(const SceneObject& vehicle) const {
    if (hangingReach <= 0.0f) return nullptr;
    const float top = vehicle.transform().position().y;
    const SceneObject* lowest = nullptr;
    for (std::size_t i = 0; i < vehicle.childCount(); ++i) {
        const SceneObject* c = vehicle.child(i);
        const float below = top - c->transform().position().y;
        if (c->activeInHierarchy() && below > kHangsBelow && below <= hangingReach &&
            (!lowest || c->transform().position().y < lowest->transform().position().y))
            lowest = c;
    }
    return lowest;
}

void VehicleCamera::follow(float dt, bool snap) {
    SceneObject* vehicle = target.get();
    if (!vehicle) return;
    if (towing) towingFraming_ = towing();
    PhysicsWorld& physics = PhysicsOf(world());
    const glm::mat4 m = physics.DrawMatrix(*vehicle);
    const CameraView& v = view();
    if (v.kind == CameraViewKind::cab) return followCab(m);
    const glm::vec3 targetPos{m[3]};
    const glm::vec3 forward = flat(glm::vec3(m[2]));
    const SceneObject* trailer = towingFraming_ ? coupledTrailer(*vehicle) : nullptr;
    // A rig is followed along its middle, between the truck's heading and the trailer's: the view
    // turns as the whole rig does instead of swinging out to the side with the cab.
    float heading =
        headingOf(trailer ? flat(forward + flat(glm::vec3(physics.DrawMatrix(*trailer)[2]))) : forward);
    if (v.kind == CameraViewKind::rear && reversing(*vehicle, forward)) heading = wrapAngle(heading + kPi);
    float back = (towingFraming_ ? towingDistance : distance) * v.distanceScale;
    float up = (towingFraming_ ? towingHeight : height) * v.heightScale;
    // A hanging load: the view looks a third of the way down to it, a little from above, from as far
    // as the two need to fit.
    const SceneObject* load = hangingLoad(*vehicle);
    const float drop =
        load ? kDownTheCable * (targetPos.y + lookHeight - load->transform().position().y) : 0.0f;
    if (load) {
        const float need =
            drop / kDownTheCable * 0.5f / std::tan(0.5f * kFramedShare * verticalFieldOfView(sceneObject()));
        back = std::max(back, need);
        up = lookHeight - drop + back * std::tan(glm::radians(kHangingPitch));
    }
    if (Input::GetButton("Fire2"))
        orbit_ = wrapAngle(orbit_ + Input::GetAxis("Mouse X") * kOrbitPerMouse);
    else
        orbit_ -= orbit_ * ease(kOrbitReturn, dt);
    if (snap) {
        yaw_ = heading;
        back_ = back;
        up_ = up;
    } else {
        const float sharpness = towingFraming_ ? towingTurnSharpness : turnSharpness;
        yaw_ = wrapAngle(yaw_ + wrapAngle(heading - yaw_) * ease(sharpness, dt));
        back_ += (back - back_) * ease(followSharpness * 0.5f, dt);
        up_ += (up - up_) * ease(followSharpness * 0.5f, dt);
    }
    // The camera rides with the vehicle; only its bouncing up and down is smoothed out.
    if (snap)
        followY_ = targetPos.y;
    else
        followY_ += (targetPos.y - followY_) * ease(followSharpness, dt);
    const glm::vec3 steady{targetPos.x, followY_, targetPos.z};
    // Towing, it looks at the cab's roof a little ahead, so the road the truck turns onto is in view.
    const glm::vec3 look = towingFraming_
                               ? steady + forward * towingLookAhead + glm::vec3(0, towingLookHeight, 0)
                               : steady + glm::vec3(0, lookHeight - drop, 0);
    const float yaw = yaw_ + orbit_;
    const glm::vec3 behind{-std::sin(yaw), 0.0f, -std::cos(yaw)};
    const float rise =
        trailer ? riseOverLoad(look, steady + behind * back_ + glm::vec3(0, up_, 0), *trailer) : 0.0f;
    rise_ = snap ? rise : rise_ + (rise - rise_) * ease(followSharpness * 0.5f, dt);
    // Under a roof the camera comes down below it, behind the vehicle at about the height of what
    // it looks at, so the deck or the road ahead stays in the picture instead of the roof's top.
    if (const float roof = roofAbove(look, *vehicle); roof >= 0.0f) {
        const float underRoof = look.y - steady.y + roof - clearance - probeRadius;
        if (up_ + rise_ > underRoof) {
            up_ = std::max(underRoof, 0.0f);
            rise_ = 0.0f;
        }
    }
    Transform& t = transform();
    t.setPosition(desiredPosition(look, steady, yaw, back_, up_ + rise_));
    t.LookAt(look);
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
                            .Field("towingLookHeight", &VehicleCamera::towingLookHeight)
                            .Field("towingLookAhead", &VehicleCamera::towingLookAhead)
                            .Field("vehicleKind", &VehicleCamera::vehicleKind)
                            .Field("hangingReach", &VehicleCamera::hangingReach)
                            .Op("Reframe", &VehicleCamera::Reframe)
                            .Op("NextView", &VehicleCamera::NextView)
                            .Property("view", &VehicleCamera::viewName, &VehicleCamera::SetView);
}

} // namespace engine
