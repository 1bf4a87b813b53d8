/*
 * Reads the default framebuffer's back buffer into a CPU-side RGBA image, then turns it upright in
 * place and overwrites its alpha.
 */
#include "engine/render/gl/frame_capture.h"

#include <cstring>
#include <epoxy/gl.h>

namespace engine::gl {

RgbaImage CaptureBackBuffer(glm::ivec2 size) {
    RgbaImage image;
    // A zero or negative side returns here, before any GL call or allocation.
    if (size.x <= 0 || size.y <= 0) return image;
    image.width = size.x;
    image.height = size.y;
    image.pixels.resize(std::size_t(size.x) * std::size_t(size.y) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Packs rows without padding, so each takes exactly width * 4 bytes, as the flip below
    // assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's rows run from the bottom; a picture file's from the top.
    const std::size_t row = std::size_t(size.x) * 4;
    std::vector<std::uint8_t> swap(row);
    // With 5 rows, 0 swaps with 4 and 1 with 3; the middle row stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* top = &image.pixels[std::size_t(y) * row];
        std::uint8_t* bottom = &image.pixels[std::size_t(size.y - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255; // the screen is opaque
    return image;
}

} // namespace engine::gl
