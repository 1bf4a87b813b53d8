#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The heading of a direction about the world vertical, in degrees in (-180, 180]: 0 along +Z, 90 along
// +X. Taken with atan2 of the direction laid flat, so it covers the whole turn; the yaw of a Euler
// decomposition stops at plus or minus 90 degrees and flips the other two angles past it. A vertical or
// zero direction has heading 0.
float YawDegrees(glm::vec3 forward);
// The heading of what a rotation turns +Z into.
float YawDegrees(glm::quat rotation);
// A turn of `degrees` about the world vertical.
glm::quat YawRotation(float degrees);

} // namespace engine
