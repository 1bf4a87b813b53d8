#include "engine/render/frame_builder.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/billboards.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/progress_ring.h"
#include "engine/render/render_scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// ---- frustum --------------------------------------------------------------------------------------

Frustum::Frustum(const glm::mat4& m) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    planes[0] = row(3) + row(0);
    planes[1] = row(3) - row(0);
    planes[2] = row(3) + row(1);
    planes[3] = row(3) - row(1);
    planes[4] = row(3) + row(2);
    planes[5] = row(3) - row(2);
    for (glm::vec4& p : planes)
        p /= glm::length(glm::vec3(p));
}

bool Frustum::intersects(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

bool Frustum::intersectsSwept(glm::vec3 centre, float radius, glm::vec3 direction, float length) const {
    const glm::vec3 end = centre + direction * length;
    for (const glm::vec4& p : planes)
        if (std::max(glm::dot(glm::vec3(p), centre), glm::dot(glm::vec3(p), end)) + p.w < -radius)
            return false;
    return true;
}

namespace {

constexpr float kHugeRadius = 100.0f; // metres
constexpr float kTinyPixels = 1.0f;   // things smaller on screen than this are not drawn
// Meshes with a far version draw it while their radius on screen is under this many pixels: by then
// the near version's extra facets are a pixel or less apart.
constexpr float kFarPixels = 12.0f;
// Things smaller on screen than this (radius, pixels) cast no shadow: theirs would be a smudge of a few
// pixels, and every caster costs the shadow pass its vertices.
constexpr float kSmallestCasterPixels = 4.0f;

// Materials that draw alike share a state; instances of one mesh and one state are one draw. Above
// the material's bits, one says whether the instance is out of the sun's shadow map.
constexpr std::uint32_t kUnshadowedBit = 10;
std::uint32_t stateOf(const Material& m) {
    const Shading shading = m.shading == Shading::sky ? Shading::unlit : m.shading;
    return std::uint32_t(shading) | std::uint32_t(m.blend) << 2 | std::uint32_t(m.mainTexture) << 4 |
           std::uint32_t(m.doubleSided) << 8 | std::uint32_t(m.fog) << 9;
}

DrawInstance instanceOf(const MeshRenderer& r, const glm::mat4& model) {
    const Material& m = *r.sharedMaterial;
    return {model,
            m.color,
            {m.mainTextureOffset, m.mainTextureScale},
            {m.emission, r.receiveShadows ? 1.0f : 0.0f}};
}

float maxScale(const glm::mat4& m) {
    return std::sqrt(
        std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                  glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

bool screenFirst(const Camera* a, const Camera* b) {
    // Off-screen targets first (the screen may show them), then by depth; ties keep registration order.
    if (bool(a->targetTexture) != bool(b->targetTexture)) return bool(a->targetTexture);
    return a->depth < b->depth;
}

bool drawsThisFrame(const Camera& camera, std::uint64_t frame) {
    if (!camera.targetTexture || camera.renderInterval <= 1) return true;
    return frame % std::uint64_t(camera.renderInterval) == 0;
}

// A flat mesh lying level (the ground, a floor, a road) can only shadow what is under it: it is left
// out of the shadow map, where it would otherwise be the largest thing drawn.
bool liesLevel(const Mesh& mesh, const glm::mat4& model) {
    constexpr float kFlat = 0.001f; // metres of height
    if (mesh.bounds().size().y > kFlat) return false;
    const glm::vec3 across(model[0]), along(model[2]);
    return std::abs(across.y) <= 1e-4f * glm::length(across) &&
           std::abs(along.y) <= 1e-4f * glm::length(along);
}

void addDynamicDraw(ViewPlan& view, const Material* material, std::uint32_t first, std::uint32_t end) {
    if (end <= first) return;
    if (!view.dynamic.empty()) {
        DynamicDraw& last = view.dynamic.back();
        if (last.material == material && last.firstVertex + last.vertexCount == first) {
            last.vertexCount = end - last.firstVertex;
            return;
        }
    }
    view.dynamic.push_back({material, first, end - first});
}

} // namespace

// ---- the frame ------------------------------------------------------------------------------------

void FrameBuilder::Build(World& world, glm::ivec2 screenSize, FramePlan& plan) {
    RenderScene& scene = RenderSceneOf(world);
    plan.instances.clear();
    plan.dynamicVertices.clear();
    plan.stats = {};
    plan.screenSize = screenSize;

    const RenderSettings& s = scene.settings;
    const Light* sun = scene.sun();
    plan.hasSun = sun != nullptr;
    plan.sunDirection = sun ? glm::normalize(sun->transform().forward()) : glm::vec3(0, -1, 0);
    plan.sunColor = sun ? sun->color * sun->intensity : glm::vec3(0.0f);
    plan.ambient = s.EffectiveAmbient();
    plan.fog = s.fog;
    plan.fogColor = s.EffectiveFogColor();
    plan.fogStart = s.fogStart;
    plan.fogEnd = std::max(s.fogEnd, s.fogStart + 0.01f);
    plan.shadowStrength = s.shadowStrength;

    gatherCandidates(scene);
    plan.stats.renderers = std::uint32_t(scene.renderers().size());

    cameras_.clear();
    for (const Camera* camera : scene.cameras())
        if (drawsThisFrame(*camera, frameCount_)) cameras_.push_back(camera);
    ++frameCount_;
    // Insertion sort: stable without a temporary buffer, and there are only a few cameras.
    for (std::size_t i = 1; i < cameras_.size(); ++i)
        for (std::size_t j = i; j > 0 && screenFirst(cameras_[j], cameras_[j - 1]); --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    if (plan.views.size() < cameras_.size()) plan.views.resize(cameras_.size());
    plan.viewCount = cameras_.size();
    for (std::size_t i = 0; i < cameras_.size(); ++i)
        buildView(scene, *cameras_[i], plan, plan.views[i]);
}

void FrameBuilder::gatherCandidates(const RenderScene& scene) {
    candidates_.clear();
    lowestReceiver_ = 1e30f;
    for (const MeshRenderer* r : scene.renderers()) {
        if (!r->mesh || !r->sharedMaterial || r->mesh->bounds().empty()) continue;
        const glm::mat4 model = r->transform().localToWorld();
        const Bounds& b = r->mesh->bounds();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(b.center(), 1.0f));
        candidates_.push_back({r->mesh.get(), r->sharedMaterial.get(), instanceOf(*r, model), centre,
                               glm::length(b.size()) * 0.5f * maxScale(model), r->castShadows});
        if (r->receiveShadows && r->sharedMaterial->shading == Shading::lit) {
            const glm::vec3 half = b.size() * 0.5f;
            const float halfHeight =
                std::abs(model[0].y) * half.x + std::abs(model[1].y) * half.y + std::abs(model[2].y) * half.z;
            lowestReceiver_ = std::min(lowestReceiver_, centre.y - halfHeight);
        }
    }
}

void FrameBuilder::buildView(const RenderScene& scene, const Camera& camera, FramePlan& plan,
                             ViewPlan& view) {
    view.camera = &camera;
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.position = camera.transform().position();
    const glm::vec4 px = camera.pixelRect();
    view.viewport = glm::ivec4(glm::round(px));
    view.target = camera.targetTexture.get();
    view.clear = camera.clearFlags;
    view.background = camera.backgroundColor;
    view.sky = camera.clearFlags == CameraClear::skybox ? scene.settings.skybox.get() : nullptr;
    view.farClip = camera.farClipPlane;
    view.opaque.clear();
    view.transparent.clear();
    view.dynamic.clear();
    view.shadowCasters.clear();

    // Beyond the end of the fog everything has the fog's colour: nothing there needs drawing.
    cullDistance_ = plan.fog ? plan.fogEnd : 1e30f;
    // In a perspective view a thing of radius r at distance d is about r / d * pixelsPerRadian pixels
    // in radius; what would be smaller than a pixel is left out.
    pixelsPerRadian_ =
        camera.orthographic
            ? 0.0f
            : px.w * 0.5f / std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    fitShadows(scene, camera, plan, view);
    batchOpaque(camera.transform().forward(), plan, view);
    chooseLights(scene, plan.hasSun, view);
    buildDynamic(scene, camera, plan, view);

    RenderStats& st = plan.stats;
    st.drawCalls += std::uint32_t(view.opaque.size() + view.transparent.size() + view.dynamic.size() +
                                  view.shadowCasters.size() + (view.sky ? 1 : 0));
}

void FrameBuilder::batchOpaque(const glm::vec3& forward, FramePlan& plan, ViewPlan& view) {
    const glm::vec3 eye = view.position;
    const Frustum frustum(view.viewProjection);
    // What lies wholly outside the shadow map receives no shadow: drawn without the shadow lookups,
    // which are a large part of a pixel's cost.
    const Frustum shadowMap(view.shadowViewProjection);
    opaque_.clear();
    transparent_.clear();
    for (std::uint32_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        const Material& m = *c.material;
        const float distance = glm::distance(c.centre, eye);
        const bool fogged = m.fog && distance - c.radius > cullDistance_;
        const bool tiny = pixelsPerRadian_ > 0.0f && c.radius * pixelsPerRadian_ < kTinyPixels * distance;
        if (fogged || tiny || !frustum.intersects(c.centre, c.radius)) {
            ++plan.stats.culled;
            continue;
        }
        const bool small = pixelsPerRadian_ > 0.0f && c.radius * pixelsPerRadian_ < kFarPixels * distance;
        const Mesh* mesh = small && c.mesh->farVersion() ? c.mesh->farVersion() : c.mesh;
        const bool shadowed = view.shadows && m.shading == Shading::lit && c.instance.emission.w > 0.0f &&
                              shadowMap.intersects(c.centre, c.radius);
        const std::uint32_t state = stateOf(m) | std::uint32_t(!shadowed) << kUnshadowedBit;
        const SortEntry e{mesh, mesh->id(), state, glm::dot(c.centre - eye, forward), i};
        (m.blend == Blend::opaque ? opaque_ : transparent_).push_back(e);
    }
    plan.stats.drawn += std::uint32_t(opaque_.size() + transparent_.size());

    // Opaque things near to far, batch by batch and within each batch, so the depth test rejects
    // hidden pixels before they are shaded; transparent ones far to near, for blending.
    std::sort(opaque_.begin(), opaque_.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.state != b.state) return a.state < b.state;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        return a.depth < b.depth;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const SortEntry& a, const SortEntry& b) { return a.depth > b.depth; });

    auto emit = [&](const std::vector<SortEntry>& entries, std::vector<DrawBatch>& batches) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Candidate& c = candidates_[entries[i].candidate];
            const bool continues = i > 0 && entries[i - 1].meshId == entries[i].meshId &&
                                   entries[i - 1].state == entries[i].state;
            if (!continues)
                batches.push_back({entries[i].mesh, c.material, std::uint32_t(plan.instances.size()), 0,
                                   entries[i].depth, c.radius > kHugeRadius,
                                   (entries[i].state >> kUnshadowedBit & 1u) == 0});
            plan.instances.push_back(c.instance);
            ++batches.back().count;
        }
    };
    emit(opaque_, view.opaque);
    emit(transparent_, view.transparent);
    // Huge things (the ground, the sea) go last: whatever stands on them hides most of them first.
    std::sort(view.opaque.begin(), view.opaque.end(), [](const DrawBatch& a, const DrawBatch& b) {
        if (a.huge != b.huge) return b.huge;
        return a.nearest < b.nearest;
    });
}

void FrameBuilder::fitShadows(const RenderScene& scene, const Camera& camera, FramePlan& plan,
                              ViewPlan& view) {
    const Light* sun = scene.sun();
    view.shadows =
        drawShadows && sun && sun->shadows && !camera.targetTexture && scene.settings.shadowDistance > 0;
    if (!view.shadows) return;

    // A square light-space box round the part of the view nearest the camera.
    const float reach = std::min(scene.settings.shadowDistance, camera.farClipPlane);
    const glm::vec3 centre = view.position + camera.transform().forward() * (reach * 0.5f);
    const float radius = reach * 0.6f;
    const glm::vec3 dir = plan.sunDirection;
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float depth = 400.0f;
    glm::mat4 lightView = glm::lookAtLH(centre - dir * (depth * 0.5f), centre, up);
    // Move the box in whole texels, so shadows do not shimmer as the camera moves.
    view.shadowMapSize = std::clamp(scene.settings.shadowMapSize, 256, 8192);
    const float texel = 2.0f * radius / float(view.shadowMapSize);
    const glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
    const glm::vec2 snapped = glm::round(glm::vec2(origin) / texel) * texel;
    lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * lightView;
    view.shadowViewProjection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, depth) * lightView;

    const Frustum frustum(view.shadowViewProjection);
    // What the camera sees within the shadows' reach: a caster whose shadow, cast along the sun's way
    // down to the lowest thing that can receive it, passes nowhere through this casts nothing seen.
    Frustum seen(view.viewProjection);
    const glm::vec3 forward = camera.transform().forward();
    seen.planes[5] = glm::vec4(-forward, glm::dot(forward, view.position) + reach);
    const float sinking = std::max(-dir.y, 0.05f); // metres down per metre along the sun's way
    shadow_.clear();
    for (std::uint32_t i = 0; i < candidates_.size(); ++i) {
        const Candidate& c = candidates_[i];
        const Material& m = *c.material;
        if (!c.castShadows || m.blend != Blend::opaque || m.shading != Shading::lit) continue;
        if (liesLevel(*c.mesh, c.instance.model) || !frustum.intersects(c.centre, c.radius)) continue;
        const float fall = std::min(std::max(c.centre.y + c.radius - lowestReceiver_, 0.0f) / sinking, depth);
        if (!seen.intersectsSwept(c.centre, c.radius, dir, fall)) continue;
        const float screenRadius = c.radius * pixelsPerRadian_ / glm::distance(c.centre, view.position);
        if (pixelsPerRadian_ > 0.0f && screenRadius < kSmallestCasterPixels) continue;
        const bool small = pixelsPerRadian_ > 0.0f && screenRadius < kFarPixels;
        const Mesh* mesh = small && c.mesh->farVersion() ? c.mesh->farVersion() : c.mesh;
        shadow_.push_back({mesh, mesh->id(), std::uint32_t(m.doubleSided), 0, i});
    }
    // Grouped by mesh and by whether both sides cast (single-sided casters draw only the faces the
    // sun sees).
    std::sort(shadow_.begin(), shadow_.end(), [](const SortEntry& a, const SortEntry& b) {
        return a.state != b.state ? a.state < b.state : a.meshId < b.meshId;
    });
    for (std::size_t i = 0; i < shadow_.size(); ++i) {
        const Candidate& c = candidates_[shadow_[i].candidate];
        if (i == 0 || shadow_[i - 1].meshId != shadow_[i].meshId || shadow_[i - 1].state != shadow_[i].state)
            view.shadowCasters.push_back(
                {shadow_[i].mesh, c.material, std::uint32_t(plan.instances.size()), 0});
        plan.instances.push_back(c.instance);
        ++view.shadowCasters.back().count;
    }
}

void FrameBuilder::chooseLights(const RenderScene& scene, bool sunIsUp, ViewPlan& view) {
    view.pointLights.clear();
    lightOrder_.clear();
    const auto& lights = scene.lights();
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const Light& l = *lights[i];
        if (l.type == LightType::directional || (l.nightOnly && sunIsUp) || l.intensity <= 0) continue;
        const float distance = glm::length(l.transform().position() - view.position) - l.range;
        if (distance > view.farClip) continue;
        lightOrder_.push_back({distance, i});
    }
    const std::size_t keep = std::min<std::size_t>(lightOrder_.size(), kMaxPointLights);
    std::partial_sort(lightOrder_.begin(), lightOrder_.begin() + std::ptrdiff_t(keep), lightOrder_.end());
    for (std::size_t k = 0; k < keep; ++k) {
        const Light& l = *lights[lightOrder_[k].second];
        PointLightData d;
        d.position = l.transform().position();
        d.color = l.color * l.intensity;
        d.range = std::max(l.range, 0.01f);
        if (l.type == LightType::spot) {
            const float half = glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f);
            d.direction = glm::normalize(l.transform().forward());
            d.cosOuter = std::cos(half);
            d.cosInner = std::cos(half * 0.75f);
        } else {
            d.direction = glm::vec3(0.0f);
            d.cosOuter = -1.0f;
            d.cosInner = -0.5f;
        }
        view.pointLights.push_back(d);
    }
}

void FrameBuilder::buildDynamic(const RenderScene& scene, const Camera& camera, FramePlan& plan,
                                ViewPlan& view) {
    std::vector<DynamicVertex>& out = plan.dynamicVertices;
    const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
    for (const LineRenderer* line : scene.lines()) {
        const std::uint32_t first = std::uint32_t(out.size());
        line->WorldPoints(linePoints_);
        AppendLineRibbon(*line, linePoints_, view.position, out);
        addDynamicDraw(view, line->material.get(), first, std::uint32_t(out.size()));
    }
    const std::uint32_t particlesFirst = std::uint32_t(out.size());
    for (const ParticleSystem* system : scene.particles())
        AppendParticles(*system, right, up, out);
    addDynamicDraw(view, nullptr, particlesFirst, std::uint32_t(out.size()));
    const std::uint32_t ringsFirst = std::uint32_t(out.size());
    for (const ProgressRing* ring : scene.rings())
        AppendProgressRing(*ring, view.position, right, up, out);
    addDynamicDraw(view, nullptr, ringsFirst, std::uint32_t(out.size()));
}

} // namespace engine
