#pragma once

#include "engine/core/component.h"
#include "engine/core/text_codec.h"
#include "engine/ui/sprite.h"

#include <glm/glm.hpp>

namespace engine {

// How an image is cut down to its fill amount.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<FillMethod> {
    static constexpr EnumName kValues[] = {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}};
};

// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left (the direction is `fillClockwise`).
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
} // namespace FillOrigin

// A UI image: a sprite (a plain rectangle without one) tinted by `color`, optionally
// shown only up to `fillAmount`.
class Image : public Component {
  public:
    glm::vec4 color{1.0f};
    SpritePtr sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f; // 0..1, only read when fillMethod is not None
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool raycastTarget = true;

    // fillAmount kept within 0..1, as the drawing code should read it.
    float clampedFill() const;
};

} // namespace engine
