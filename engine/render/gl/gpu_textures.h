#pragma once

#include "engine/render/procedural_texture.h"
#include "engine/render/render_texture.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <memory>
#include <unordered_map>

namespace engine::gl {

// The GPU textures of drawing: the procedural textures (made once each), the off-screen targets of
// cameras (made when first drawn into, freed once their RenderTexture is gone) and the sun's shadow
// map.
class GpuTextures {
  public:
    ~GpuTextures();
    GLuint Texture(TextureKind kind);

    struct Target {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        std::weak_ptr<const void> texture;
    };
    const Target& RenderTarget(const RenderTexture& texture);
    // The colour texture a camera drew into, or 0 when it has not drawn yet.
    GLuint colorOf(std::uint64_t renderTextureId) const;
    // Frees the targets whose RenderTexture is gone.
    void Collect();
    std::size_t targetCount() const { return targets_.size(); }

    // A depth texture with comparison for shadow lookups, and its framebuffer (0 when the driver
    // cannot make one: then there are no shadows).
    GLuint shadowMap() const { return shadowMap_; }
    GLuint shadowFramebuffer(int size);

  private:
    std::unordered_map<int, GLuint> procedural_;
    std::unordered_map<std::uint64_t, Target> targets_;
    GLuint shadowMap_ = 0, shadowFramebuffer_ = 0;
    int shadowSize_ = 0;
    bool shadowsFailed_ = false;
};

} // namespace engine::gl
