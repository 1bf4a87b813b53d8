/*
 * Raises sizes below 1 to 1 and numbers textures from an atomic counter that starts at 1.
 */
#include "engine/render/render_texture.h"

#include <algorithm>
#include <atomic>

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    static std::atomic<std::uint64_t> next{1};
    id_ = next++;
}

} // namespace engine
