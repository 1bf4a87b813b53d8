#pragma once

#include "engine/core/result.h"
#include "engine/ui/sprite.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Bounds a picture from outside must keep before it is decoded into memory.
struct PictureLimits {
    int maxWidth = 1024;
    int maxHeight = 1024;
    std::size_t maxBytes = 512 * 1024; // of the encoded file
};

// Decodes PNG bytes into an RGBA sprite (any PNG colour type; rows top to bottom), refusing a picture
// over the limits before its pixels are allocated. A failure says why.
Result<SpritePtr> DecodePngSprite(const std::vector<std::uint8_t>& bytes, const PictureLimits& limits,
                                  std::string name, glm::vec2 pivot, float pixelsPerUnit);

} // namespace engine
