#pragma once

#include <memory>

namespace engine {

// Held by something the drawing code keeps a GPU copy of (a mesh, an off-screen picture): the copy
// watches it and is freed once it expires, so nothing drawn outlives the scene that made it.
class GpuLifetime {
  public:
    std::weak_ptr<const void> watch() const { return alive_; }

  private:
    std::shared_ptr<const char> alive_ = std::make_shared<const char>();
};

} // namespace engine
