/*
 * Makes the textures and framebuffers the renderer asks for on first use, and hands out the kept
 * ones afterwards. Procedural textures are stored by kind, camera targets by RenderTexture id, and
 * there is a single shadow map, remade when another size is wanted. Making any of these changes
 * texture or framebuffer bindings, so callers bind what they need after the call. Collect() frees
 * camera targets whose RenderTexture has expired; the rest lives until the destructor, which needs
 * the context current.
 */
#include "engine/render/gl/gpu_textures.h"

#include "engine/core/log.h"
#include "engine/render/frame_plan.h"

namespace engine::gl {
namespace {
void release(const GpuTextures::Target& t) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
}
} // namespace

GpuTextures::~GpuTextures() {
    for (auto& [kind, id] : procedural_)
        glDeleteTextures(1, &id);
    for (auto& [id, t] : targets_)
        release(t);
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
}

GLuint GpuTextures::Texture(TextureKind kind) {
    auto it = procedural_.find(int(kind));
    // A hit leaves the bindings alone, while a miss leaves the new texture bound to the active
    // unit. Callers should bind the returned name in either case.
    if (it != procedural_.end()) return it->second;
    const TextureImage image = MakeTexture(kind, kind == TextureKind::stars ? 512 : 128);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Nearest filtering keeps stars as crisp points that linear filtering or mipmaps would smear.
    // As their minifying filter reads no mipmaps, none are made for them.
    const bool sharp = kind == TextureKind::stars;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sharp ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sharp ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    if (!sharp) glGenerateMipmap(GL_TEXTURE_2D);
    procedural_[int(kind)] = id;
    return id;
}

const GpuTextures::Target& GpuTextures::RenderTarget(const RenderTexture& texture) {
    Target& t = targets_[texture.id()];
    // A framebuffer name marks the entry as made, so the size is read just once per RenderTexture
    // id. The reference returned stays valid while other targets are added, but not after
    // Collect() erases its entry.
    if (t.framebuffer) return t;
    t.width = texture.width();
    t.height = texture.height();
    t.texture = texture.lifetime().watch();
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and this texture has a single level; without
    // this line it would count as incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // The entry is kept even then. Later calls return it at once, so the error is logged once, and
    // GL refuses draws into the incomplete framebuffer.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("an off-screen camera target of " + std::to_string(t.width) + " x " +
                   std::to_string(t.height) + " cannot be made; that camera draws nothing");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

GLuint GpuTextures::colorOf(std::uint64_t renderTextureId) const {
    // Uses find rather than operator[], so that asking about an unused texture does not add an
    // empty target.
    auto it = targets_.find(renderTextureId);
    return it == targets_.end() ? 0 : it->second.color;
}

void GpuTextures::Collect() {
    std::erase_if(targets_, [](const auto& entry) {
        if (!entry.second.texture.expired()) return false;
        release(entry.second);
        return true;
    });
}

GLuint GpuTextures::shadowFramebuffer(int size) {
    // Has to be tested before the size check: after a failure shadowFramebuffer_ still holds a
    // name, and the next line would hand out the incomplete framebuffer. A failure is final for
    // this object, whatever size is asked for later.
    if (shadowsFailed_) return 0;
    if (shadowFramebuffer_ && shadowSize_ == size) return shadowFramebuffer_;
    // The old map goes before the new one is made, so a name taken earlier from shadowMap() is no
    // longer valid.
    if (shadowFramebuffer_) { // the scene asked for another size
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        glDeleteTextures(1, &shadowMap_);
        shadowFramebuffer_ = shadowMap_ = 0;
    }
    shadowSize_ = size;
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of a comparison instead of a depth: 1 where the reference depth is
    // at most the stored one, meaning lit. With linear filtering the driver may blend neighbouring
    // results, which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // There is no colour attachment, so drawing and reading colours are switched off.
    // glDrawBuffers is used because ES 3.0 lacks glDrawBuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("the shadow map cannot be made; shadows are off");
        shadowsFailed_ = true;
        return 0;
    }
    return shadowFramebuffer_;
}

} // namespace engine::gl
