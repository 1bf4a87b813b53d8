/*
 * Keeps a fill amount within bounds, so 1.3 reads as 1.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

float Image::clampedFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

} // namespace engine
