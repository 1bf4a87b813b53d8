#pragma once

#include "engine/ui/sprite.h"

#include <cstdint>
#include <imgui.h>
#include <unordered_map>

namespace engine {

// GPU textures of picture sprites (downloaded icons), made the first time one is drawn and freed
// once its sprite is gone or it has not been drawn for a while.
class SpriteTextures {
  public:
    ~SpriteTextures();
    ImTextureID Get(const SpritePtr& sprite);
    // Frees what is no longer used; call once a frame.
    void EndFrame();

  private:
    struct Entry {
        std::weak_ptr<const Sprite> owner;
        unsigned texture = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<const Sprite*, Entry> entries_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
