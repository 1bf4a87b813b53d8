#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/layers.h"
#include "engine/vehicles/camera_set.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {

// The vehicle camera: a third-person view that follows a vehicle from behind and above, smoothly,
// without going into the ground, through walls, lamp posts or cars. It moves its own object's
// transform; the drawing camera sits on the same object. While `towing` says a trailer is coupled it
// frames the whole rig (further back and higher up, behind the line between the truck's heading and
// the trailer's, looking at the cab and into the turn) and rises when the load would hide the cab; it
// reads `towing` every frame, Reframe reads it at once.
//
// The player's camera button ("Camera": C, the right-stick press) cycles the views of its vehicle
// kind's camera set; the choice is kept per kind in the player's settings.
class VehicleCamera : public Component {
  public:
    Ref<SceneObject> target;           // the followed vehicle
    std::string vehicleKind = "truck"; // which camera set: "truck", "car", "helicopter"
    float distance = 7.5f;             // metres behind, when not towing
    float height = 3.0f;               // metres above the vehicle's origin
    float towingDistance = 21.0f;      // metres behind the truck: the trailer fits in front of it
    float towingHeight = 9.0f;
    float lookHeight = 1.2f;          // what it looks at: this far above the vehicle's origin
    float towingLookHeight = 2.6f;    // the cab's roof
    float towingLookAhead = 3.0f;     // metres ahead of the truck's origin, turning with the truck
    float followSharpness = 6.0f;     // 1/s: how quickly it follows the vehicle up and down
    float turnSharpness = 4.0f;       // 1/s: how quickly it swings round behind the heading
    float towingTurnSharpness = 1.8f; // the rig turns slowly; so does its view
    float clearance = 0.4f;           // metres kept from the ground and from walls
    float probeRadius = 0.35f;        // the sphere swept from the vehicle out to the camera
    float nearest = 3.5f;             // metres from what it looks at, closer than which it rises instead
    // How far below the vehicle a load may hang from it (a helicopter's sling); 0: nothing hangs. A
    // child of the vehicle hanging there is kept in the picture with the vehicle: the view looks
    // between them and stands back as far as both need.
    float hangingReach = 0.0f;
    LayerMask obstacles = LayerBit(kLayerDefault) | LayerBit(kLayerEnvironment) | LayerBit(kLayerTraffic);
    // Whether a trailer is coupled (the game sets it; engine code cannot read the game's state).
    std::function<bool()> towing;

    // Follows another vehicle, jumping straight to its place behind it.
    void SetTarget(SceneObject* vehicle);
    // Reads `towing` again and moves to the matching framing.
    void Reframe();
    bool isTowingFraming() const { return towingFraming_; }

    // The next view of the set (after the last, the first again), kept as the kind's choice.
    void NextView();
    // Shows the named view of the set, kept as the kind's choice (an unknown name is logged).
    void SetView(std::string name);
    const CameraView& view() const;
    std::string viewName() const { return view().name; }

    void OnActivated() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

  private:
    glm::vec3 desiredPosition(glm::vec3 look, glm::vec3 targetPos, float yaw, float back, float up);
    glm::vec3 clearOfObstacles(glm::vec3 look, glm::vec3 want);
    float roofAbove(glm::vec3 look, const SceneObject& vehicle) const;
    float riseOverLoad(glm::vec3 look, glm::vec3 want, const SceneObject& trailer);
    void follow(float dt, bool snap);
    void followCab(const glm::mat4& vehicle);
    bool reversing(const SceneObject& vehicle, glm::vec3 forward) const;
    const SceneObject* hangingLoad(const SceneObject& vehicle) const;
    void restoreChoice();

    std::size_t view_ = 0;     // in CameraSetFor(vehicleKind)
    std::string restoredKind_; // the kind whose kept choice view_ was set from

    bool towingFraming_ = false;
    bool snapNext_ = true;
    float yaw_ = 0.0f;              // radians, where the camera looks from
    float orbit_ = 0.0f;            // radians the player turned it with the mouse
    float back_ = 7.5f, up_ = 3.0f; // current framing, easing towards the wanted one
    float followY_ = 0.0f;          // the vehicle's height, smoothed
    float rise_ = 0.0f;             // metres risen to see the cab over the load, smoothed
};

} // namespace engine
