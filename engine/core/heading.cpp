/*
 * Converts directions and rotations to headings with atan2(x, z), and headings back to rotations
 * about +Y.
 */
#include "engine/core/heading.h"

#include <cmath>

namespace engine {

float YawDegrees(glm::vec3 forward) {
    if (forward.x == 0.0f && forward.z == 0.0f) return 0.0f;
    return glm::degrees(std::atan2(forward.x, forward.z));
}

float YawDegrees(glm::quat rotation) { return YawDegrees(rotation * glm::vec3(0.0f, 0.0f, 1.0f)); }

glm::quat YawRotation(float degrees) {
    // The sign agrees with YawDegrees: 90 turns +Z into +X.
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

} // namespace engine
