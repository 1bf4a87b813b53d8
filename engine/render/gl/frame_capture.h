#pragma once

#include "engine/render/png_file.h"

#include <glm/glm.hpp>

namespace engine::gl {

// The pixels of the default framebuffer's back buffer as drawn so far this frame, rows from the top.
RgbaImage CaptureBackBuffer(glm::ivec2 size);

} // namespace engine::gl
