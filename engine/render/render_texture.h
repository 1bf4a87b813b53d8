#pragma once

#include "engine/render/gpu_lifetime.h"

#include <cstdint>
#include <memory>

namespace engine {

// An off-screen picture a camera can draw into instead of the screen (the mini-map's top view).
// The drawing code keeps the GPU side under `id`; the UI can show it.
class RenderTexture {
  public:
    RenderTexture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    const GpuLifetime& lifetime() const { return lifetime_; }

  private:
    int width_, height_;
    std::uint64_t id_;
    GpuLifetime lifetime_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

} // namespace engine
