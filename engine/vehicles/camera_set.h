#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a camera view places itself around the followed vehicle.
enum class CameraViewKind {
    chase,    // behind and above, easing round behind the heading (towing framing while coupled)
    rear,     // the chase view, swinging round to look back over the vehicle while it reverses
    cab,      // from the driver's seat or the hood, looking ahead; rides rigidly with the vehicle
    overhead, // high above, looking down on the vehicle and around it
};

struct CameraView {
    std::string name; // what settings.json keeps: "chase", "far", "cab", "rear", "overhead"
    CameraViewKind kind = CameraViewKind::chase;
    // chase, rear and overhead: times the camera's own distance and height (the towing ones too).
    float distanceScale = 1.0f;
    float heightScale = 1.0f;
    // cab: the eye in the vehicle's frame (x right, y up, z forward), metres from its origin.
    glm::vec3 eye{0.0f};
};

// The views the camera key cycles through, per vehicle kind ("truck", "car", "helicopter"); the
// first is where a run starts until the player picks another. An unknown kind gets the truck's.
const std::vector<CameraView>& CameraSetFor(std::string_view vehicleKind);

} // namespace engine
