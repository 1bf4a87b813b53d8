/*
 * Turns one frame plan into OpenGL calls. Init() builds the shaders, buffers and vertex arrays and
 * has to succeed before Draw() is called. Draw() uploads the instances and dynamic vertices of the
 * whole frame, then walks the views; drawView() takes each through the shadow map, opaque batches,
 * sky, transparent batches and dynamic triangles. The passes share GL state, so depth writes,
 * blending and bindings left by one step matter to the next. viewsDrawn_ and shadowMapReady_ carry
 * facts about the current view from one step to another.
 */
#include "engine/render/gl/gl_renderer.h"

#include "engine/render/gl/shader_sources.h"

#include <functional>
#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {

// With a buffer bound, GL reads the pointer argument of an attribute call as a byte offset into
// that buffer.
void* byteOffset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// Grows a buffer when needed and fills it; orphaning keeps the driver from waiting on last frame.
void upload(GLenum target, GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // Doubling keeps a slowly growing scene from enlarging the buffer each frame: with a
        // capacity of 1000, a need of 1200 gives 2000, while a need of 5000 gives exactly 5000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    // An empty frame has nothing to copy, and its data pointer may be null.
    if (bytes) glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

// Fog is on only when both the plan and the caller's material flag ask for it. The program must
// already be in use, as glUniform calls act on the current one.
void setFog(const Program& p, const FramePlan& plan, const ViewPlan& view, bool materialFog) {
    glUniform1i(p.Uniform("uFog"), plan.fog && materialFog ? 1 : 0);
    glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(plan.fogColor));
    glUniform2f(p.Uniform("uFogRange"), plan.fogStart, plan.fogEnd);
    glUniform3fv(p.Uniform("uEye"), 1, glm::value_ptr(view.position));
}

} // namespace

GlRenderer::GlRenderer() = default;

// Deletes GL objects, so the context must still be current here and while the members are
// destroyed afterwards. After an Init() that stopped at a shader the names are still 0 and nothing
// is deleted here.
GlRenderer::~GlRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (dynamicBuffer_) glDeleteBuffers(1, &dynamicBuffer_);
    if (dynamicVao_) glDeleteVertexArrays(1, &dynamicVao_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

Result<> GlRenderer::Init(ShadowTaps shadowTaps) {
    // Each step is wrapped so that the loop can run them in order and return the first error. The
    // GL buffers are made after all of them, so a refused shader leaves none behind.
    const std::function<Result<>()> builds[] = {
        [&] { return surfaces_.Init(shadowTaps); },
        [&] { return shadow_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment); },
        [&] { return buildSkies(); },
        [&] {
            return dynamic_.Build("line and particle", shaders::kDynamicVertex, shaders::kDynamicFragment);
        },
    };
    for (const auto& build : builds)
        if (Result<> built = build(); !built) return built;
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &dynamicBuffer_);
    glGenVertexArrays(1, &dynamicVao_);
    glGenVertexArrays(1, &emptyVao_);
    // The vertex array remembers dynamicBuffer_ by name for each attribute. Draw() can therefore
    // replace that buffer's storage each frame without setting up the attributes again.
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_);
    const GLsizei stride = sizeof(DynamicVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(DynamicVertex, position)));
    // Slot 1 is skipped because mesh vertex arrays keep normals there; position, colour and uv
    // have the same slots, 0, 2 and 3, in both layouts.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(DynamicVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(DynamicVertex, uv)));
    glBindVertexArray(0);

    dynamic_.Use();
    // A sampler's unit is stored in the program, so setting it once here lasts for all later
    // draws.
    glUniform1i(dynamic_.Uniform("uTexture"), kTextureUnit);
    glUseProgram(0);
    return Ok();
}

void GlRenderer::Draw(const FramePlan& plan, glm::ivec2 screen, bool screenHidden) {
    drawCalls_ = 0;
    // What the last scene drew goes with it.
    meshes_.Collect();
    textures_.Collect();
    // One upload serves all the views. Batches and dynamic draws pick their part of the buffers by
    // first index, so both uploads must come before the first drawView().
    upload(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, plan.instances.data(),
           plan.instances.size() * sizeof(DrawInstance));
    upload(GL_ARRAY_BUFFER, dynamicBuffer_, dynamicCapacity_, plan.dynamicVertices.data(),
           plan.dynamicVertices.size() * sizeof(DynamicVertex));
    glFrontFace(GL_CW); // the view looks down +Z, which mirrors GL's usual winding
    // A view into a texture is drawn even when the screen is hidden, since the UI on top does not
    // cover what lands in the texture.
    for (std::size_t i = 0; i < plan.viewCount; ++i)
        if (plan.views[i].target || !screenHidden) drawView(plan, plan.views[i], screen);
    // Puts back plain state for whatever draws next. Depth writes go back on because glClear
    // leaves the depth buffer alone while the depth mask is off.
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void GlRenderer::drawView(const FramePlan& plan, const ViewPlan& view, glm::ivec2 screen) {
    // Counted before anything is drawn, and not reset between frames. A surface program prepared
    // for an earlier view, even one of the last frame, therefore never matches the current number.
    ++viewsDrawn_;
    // Comes first because it binds its own framebuffer and viewport, which the lines below then
    // replace with the view's.
    if (view.shadows) shadowPass(view);

    GLuint framebuffer = 0;
    if (view.target) {
        // The first call for a texture creates the target and leaves framebuffer 0 bound, so the
        // framebuffer is bound only after this.
        const GpuTextures::Target& t = textures_.RenderTarget(*view.target);
        framebuffer = t.framebuffer;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glm::ivec4 vp = view.viewport;
    // Limits origin and size to the screen: on 800 x 600, a viewport of (-10, 0, 900, 600) becomes
    // (0, 0, 800, 600). GL rejects a negative width or height. Views into a texture keep their
    // viewport as given.
    if (!view.target) vp = glm::clamp(vp, glm::ivec4(0), glm::ivec4(screen, screen));
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // glClear ignores the viewport but obeys the scissor, so without it a view on part of the
    // screen would wipe the views drawn before it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glDepthMask(GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    // A depthOnly view keeps the colours already there and draws over them; its cleared depth lets
    // its own geometry win.
    if (view.clear != CameraClear::depthOnly) {
        const glm::vec4 c = view.sky ? view.sky->horizonColor : view.background;
        glClearColor(c.r, c.g, c.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    surfaces(plan, view, view.opaque);
    // After the opaque batches, so that the depth test drops sky pixels hidden behind them.
    // skyPass() leaves culling, blending and depth writes off; the next lines and
    // applyMaterialState() set what the transparent batches need.
    if (view.sky) skyPass(plan, view);
    glEnable(GL_BLEND);
    // Transparent surfaces are still tested against the opaque depth but do not write their own,
    // so one cannot hide another drawn after it.
    glDepthMask(GL_FALSE);
    surfaces(plan, view, view.transparent);
    dynamicPass(plan, view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// Draws the view's shadow casters, depth only, as seen through shadowViewProjection. It leaves its
// own framebuffer and viewport bound, so the caller has to set both again.
void GlRenderer::shadowPass(const ViewPlan& view) {
    const GLuint framebuffer = textures_.shadowFramebuffer(view.shadowMapSize);
    // featuresOf() and surfaces() read this flag. When no map could be made, they choose variants
    // without shadows and the view is still drawn.
    shadowMapReady_ = framebuffer != 0;
    if (!framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, view.shadowMapSize, view.shadowMapSize);
    // The clear has to reach the whole map, not just the last scissor rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, more on steep faces. Without it
    // rounding would make lit surfaces shadow themselves in stripes.
    glPolygonOffset(1.5f, 3.0f);
    shadow_.Use();
    glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.shadowViewProjection));
    for (const DrawBatch& b : view.shadowCasters) {
        // A closed mesh's faces turned from the sun are behind its lit ones: only the lit ones count.
        if (b.material->doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        const GLsizei indices = meshes_.Bind(*b.mesh, instanceBuffer_, b.first * sizeof(DrawInstance));
        glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
        ++drawCalls_;
    }
    // Left on, the offset would also shift the depths of the filled triangles in the main pass.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Builds the six sky programs from one pair of sources by putting defines in front of both stages.
// For sun 1 and mode 2 they are "#define SUN 1" and "#define SKY_TEXTURE 2", and the result sits
// in skies_[1][2]. Stops at the first one that fails.
Result<> GlRenderer::buildSkies() {
    for (int sun = 0; sun < 2; ++sun)
        for (int mode = 0; mode < 3; ++mode) {
            Program& p = skies_[sun][mode];
            const std::string defines =
                "#define SUN " + std::to_string(sun) + "\n#define SKY_TEXTURE " + std::to_string(mode) + "\n";
            if (Result<> built =
                    p.Build("sky", defines + shaders::kSkyVertex, defines + shaders::kSkyFragment);
                !built)
                return built;
            p.Use();
            glUniform1i(p.Uniform("uTexture"), kTextureUnit);
        }
    return Ok();
}

void GlRenderer::skyPass(const FramePlan& plan, const ViewPlan& view) {
    const Material& sky = *view.sky;
    // Gives the same numbers buildSkies() compiled as SKY_TEXTURE: 0 for no texture, 1 for stars,
    // 2 for anything else.
    const int mode = sky.mainTexture == TextureKind::stars ? 1 : sky.mainTexture == TextureKind::none ? 0 : 2;
    glEnable(GL_DEPTH_TEST);
    // Cleared depth is 1, the far plane. A sky lying exactly there passes with GL_LEQUAL but would
    // fail with GL_LESS.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const Program& p = skies_[plan.hasSun ? 1 : 0][mode];
    p.Use();
    // The inverse leads from clip space back to world space, which is needed because no sky
    // geometry with world positions is supplied.
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    glUniformMatrix4fv(p.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(p.Uniform("uEye"), 1, glm::value_ptr(view.position));
    glUniform3fv(p.Uniform("uZenith"), 1, glm::value_ptr(glm::vec3(sky.color)));
    glUniform3fv(p.Uniform("uHorizon"), 1, glm::value_ptr(glm::vec3(sky.horizonColor)));
    glUniform3fv(p.Uniform("uSunDirection"), 1, glm::value_ptr(plan.sunDirection));
    glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(plan.sunColor));
    glUniform4f(p.Uniform("uUv"), sky.mainTextureOffset.x, sky.mainTextureOffset.y, sky.mainTextureScale.x,
                sky.mainTextureScale.y);
    if (mode != 0) {
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        glBindTexture(GL_TEXTURE_2D, textures_.Texture(sky.mainTexture));
    }
    // The core profile refuses to draw without a vertex array bound. This one has no attributes,
    // so the vertex shader has only the vertex index to place the single triangle's three corners.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
}

// Describes which shader variant a batch needs; surfaces() passes the result to surfaces_.Get().
SurfaceFeatures GlRenderer::featuresOf(const FramePlan& plan, const ViewPlan& view,
                                       const DrawBatch& batch) const {
    const Material& m = *batch.material;
    SurfaceFeatures f;
    f.lit = m.shading == Shading::lit;
    // Three things must hold: the view wants shadows, its map was made, and the batch receives
    // them. shadowMapReady_ alone may still date from an earlier view, hence the check of
    // view.shadows.
    f.shadows = view.shadows && shadowMapReady_ && batch.shadowed;
    f.lamps = int(std::min<std::size_t>(view.pointLights.size(), kMaxPointLights));
    f.fog = plan.fog && m.fog;
    f.textured = m.mainTexture != TextureKind::none;
    return f.Normalized();
}

// Sets what stays the same for a whole view. Uniform values live in the program, so surfaces()
// calls this once per program and view, with that program in use.
void GlRenderer::setViewUniforms(const SurfaceProgram& p, const FramePlan& plan, const ViewPlan& view) {
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(p.eye, 1, glm::value_ptr(view.position));
    glUniform3fv(p.sunDirection, 1, glm::value_ptr(plan.sunDirection));
    glUniform3fv(p.sunColor, 1, glm::value_ptr(plan.sunColor));
    glUniform3fv(p.ambient, 1, glm::value_ptr(plan.ambient));
    glUniform1f(p.shadowStrength, plan.shadowStrength);
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(view.shadowViewProjection));
    // The width of one shadow map texel in texture coordinates, for example 1/2048 for a map 2048
    // wide.
    glUniform1f(p.shadowTexel, 1.0f / float(view.shadowMapSize));
    glUniform3fv(p.fogColor, 1, glm::value_ptr(plan.fogColor));
    glUniform2f(p.fogRange, plan.fogStart, plan.fogEnd);
    // GL gives location -1 to a uniform the variant does not have. Setting -1 is ignored, so the
    // calls above need no such test.
    if (p.lightCount < 0) return; // a variant without lamps

    glm::vec4 position[kMaxPointLights], color[kMaxPointLights], spot[kMaxPointLights];
    const int count = int(std::min<std::size_t>(view.pointLights.size(), kMaxPointLights));
    for (int i = 0; i < count; ++i) {
        const PointLightData& l = view.pointLights[std::size_t(i)];
        // The fourth component carries a scalar along: range with position, inner cosine with
        // colour, outer cosine with direction. The shader's three arrays must be unpacked the same
        // way.
        position[i] = {l.position, l.range};
        color[i] = {l.color, l.cosInner};
        spot[i] = {l.direction, l.cosOuter};
    }
    glUniform1i(p.lightCount, count);
    // With no lamps the arrays are unfilled; only the count of 0 is sent.
    if (count) {
        glUniform4fv(p.lightPosition, count, glm::value_ptr(position[0]));
        glUniform4fv(p.lightColor, count, glm::value_ptr(color[0]));
        glUniform4fv(p.lightSpot, count, glm::value_ptr(spot[0]));
    }
}

void GlRenderer::applyMaterialState(const Material& m) {
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // Set for opaque materials too, where it has no effect because drawView() has blending off.
    // Additive keeps the full destination and adds to it; the other mode fades the destination by
    // the source alpha.
    if (m.blend == Blend::additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (m.mainTexture == TextureKind::none) return;
    // Chosen before Texture() is called, since a texture made there is bound to the active unit
    // and would otherwise replace the shadow map on its own unit.
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    glBindTexture(GL_TEXTURE_2D, textures_.Texture(m.mainTexture));
}

void GlRenderer::surfaces(const FramePlan& plan, const ViewPlan& view,
                          const std::vector<DrawBatch>& batches) {
    if (batches.empty()) return;
    const bool shadows = view.shadows && shadowMapReady_;
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows ? textures_.shadowMap() : 0);
    const SurfaceProgram* current = nullptr;
    for (const DrawBatch& b : batches) {
        SurfaceProgram* program = surfaces_.Get(featuresOf(plan, view, b));
        // Without a program for these features the batch is skipped and the rest of the view still
        // gets drawn.
        if (!program) continue;
        if (program != current) {
            program->program.Use();
            // The opaque and transparent passes of one view share its number, so a program used in
            // both has its view uniforms set once.
            if (program->preparedFor != viewsDrawn_) {
                setViewUniforms(*program, plan, view);
                program->preparedFor = viewsDrawn_;
            }
            current = program;
        }
        applyMaterialState(*b.material);
        const GLsizei indices = meshes_.Bind(*b.mesh, instanceBuffer_, b.first * sizeof(DrawInstance));
        glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
        ++drawCalls_;
        // The product is taken in size_t, as many instances of a large mesh could overflow an int.
        flushEvery(std::size_t(indices) * b.count);
    }
}

void GlRenderer::flushEvery(std::size_t corners) {
    // A software rasteriser starts on what it was given only when it is flushed; flushing every so
    // many corners lets its threads fill in pixels while this thread shades the next batches'
    // vertices. A GPU's driver takes the few flushes a frame in its stride.
    constexpr std::size_t kCornersPerFlush = 30000;
    // Runs on across passes, views and frames. Batches of 20000 and 15000 corners reach 35000,
    // which flushes after the second and starts again from 0.
    cornersSinceFlush_ += corners;
    if (cornersSinceFlush_ < kCornersPerFlush) return;
    glFlush();
    cornersSinceFlush_ = 0;
}

// Draws ranges of the shared dynamic vertex buffer as blended triangles. Depth writes are already
// off, set by drawView().
void GlRenderer::dynamicPass(const FramePlan& plan, const ViewPlan& view) {
    if (view.dynamic.empty()) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    dynamic_.Use();
    glUniformMatrix4fv(dynamic_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    // Sets the fog colour, range and eye for the whole pass; uFog itself is set again for each
    // draw below.
    setFog(dynamic_, plan, view, true);
    glBindVertexArray(dynamicVao_);
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    for (const DynamicDraw& d : view.dynamic) {
        const Material* m = d.material;
        // A draw may come without a material. It then counts as white, with unscaled uvs, fog
        // allowed and ordinary alpha blending.
        const glm::vec4 color = m ? m->color : glm::vec4(1.0f);
        glUniform4fv(dynamic_.Uniform("uColor"), 1, glm::value_ptr(color));
        glUniform4f(dynamic_.Uniform("uUv"), m ? m->mainTextureOffset.x : 0.0f,
                    m ? m->mainTextureOffset.y : 0.0f, m ? m->mainTextureScale.x : 1.0f,
                    m ? m->mainTextureScale.y : 1.0f);
        glUniform1i(dynamic_.Uniform("uFog"), plan.fog && (!m || m->fog) ? 1 : 0);
        glBlendFunc(GL_SRC_ALPHA, m && m->blend == Blend::additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, textures_.Texture(m ? m->mainTexture : TextureKind::none));
        glDrawArrays(GL_TRIANGLES, GLint(d.firstVertex), GLsizei(d.vertexCount));
        ++drawCalls_;
    }
}

} // namespace engine::gl
