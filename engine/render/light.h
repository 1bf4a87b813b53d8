#pragma once

#include "engine/core/component.h"
#include "engine/core/text_codec.h"

#include <glm/glm.hpp>

namespace engine {

enum class LightType { directional, point, spot };

template <>
struct EnumNames<LightType> {
    static constexpr EnumName kValues[] = {{"directional", 0}, {"point", 1}, {"spot", 2}};
};

// A light source. The first live directional light is the sun: it casts the soft shadows, and
// switching its object off is night. Point and spot lights (street lamps, headlights) light what is
// within `range`; a light marked `nightOnly` shines only while there is no sun.
// Lights shine along their object's +Z.
class Light : public Component {
  public:
    LightType type = LightType::directional;
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    float range = 12.0f;     // point and spot
    float spotAngle = 50.0f; // spot: the full cone, degrees
    bool shadows = true;     // directional only
    bool nightOnly = false;

    void OnActivated() override;
    void OnDeactivated() override;
};

} // namespace engine
