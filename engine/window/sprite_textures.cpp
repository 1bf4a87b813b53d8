/*
 * Caches one GL texture per sprite, keyed by the sprite's address. Entries hold weak references,
 * so the cache never keeps a sprite alive. Get uploads on demand and stamps the entry with the
 * frame counter, which EndFrame advances before sweeping out stale entries. The GL context must be
 * current for all of this, destruction included.
 */
#include "engine/window/sprite_textures.h"

#include <cstdint>
#include <epoxy/gl.h>

namespace engine {
namespace {
constexpr std::uint64_t kUnusedFrames = 600;

GLuint upload(const Sprite& sprite) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width, sprite.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite.rgba.data());
    // The default minifying filter expects mipmaps; with none uploaded, the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

ImTextureID asImTexture(GLuint id) { return reinterpret_cast<ImTextureID>(std::uintptr_t(id)); }
} // namespace

SpriteTextures::~SpriteTextures() {
    for (auto& [sprite, e] : entries_)
        glDeleteTextures(1, &e.texture);
}

ImTextureID SpriteTextures::Get(const SpritePtr& sprite) {
    if (!sprite || !sprite->hasPixels()) return nullptr;
    // A new sprite gets an empty entry whose texture is 0, which leads to the upload below.
    Entry& e = entries_[sprite.get()];
    if (e.texture && e.owner.expired()) { // another sprite now lives at the old one's address
        glDeleteTextures(1, &e.texture);
        e.texture = 0;
    }
    if (!e.texture) {
        e.texture = upload(*sprite);
        e.owner = sprite;
    }
    e.lastUsed = frame_;
    return asImTexture(e.texture);
}

void SpriteTextures::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A sprite last drawn at frame 100 keeps its texture through 700 and loses it at 701.
        if (it->second.owner.expired() || frame_ - it->second.lastUsed > kUnusedFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
