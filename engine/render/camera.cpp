/*
 * Maps points between the world, a camera's viewport and its target's pixels, and picks a world's
 * main camera. Pixel conversions go through pixelRect and then the viewport functions, so both
 * directions must keep using the same rectangle, field of view and aspect to undo each other.
 * Matrices and sizes are computed afresh at each call. Activation adds the camera to the render
 * scene's list, which main searches.
 */
#include "engine/render/camera.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/render/render_scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera* Camera::main(World& world) {
    const auto& cameras = RenderSceneOf(world).cameras();
    for (Camera* c : cameras)
        if (c->sceneObject().CompareTag("MainCamera")) return c;
    Camera* seen = nullptr;
    // Cameras drawing into a texture are passed over only in this fallback; >= lets the later of
    // two equal depths win.
    for (Camera* c : cameras)
        if (!c->targetTexture && (!seen || c->depth >= seen->depth)) seen = c;
    return seen;
}

glm::vec2 Camera::targetSize() const {
    if (targetTexture) return {float(targetTexture->width()), float(targetTexture->height())};
    return glm::vec2(DisplayOf(world()).screenSize());
}

glm::vec4 Camera::pixelRect() const {
    const glm::vec2 size = targetSize();
    const glm::vec4 r = glm::clamp(viewportRect, glm::vec4(0.0f), glm::vec4(1.0f));
    // On a 1920 by 1080 target, {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}. The one-pixel minimum
    // keeps aspect and the screen conversions from dividing by zero.
    return {r.x * size.x, r.y * size.y, std::max(r.z * size.x, 1.0f), std::max(r.w * size.y, 1.0f)};
}

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    return r.z / r.w;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so a scaled object does not distort the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    const float nearPlane = std::max(nearClipPlane, 1e-3f);
    // The far plane is kept beyond the near one, as equal planes would make the projection divide
    // by zero.
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), nearPlane,
                                 farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * eye;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // z comes from view space, not clip space, so it is a distance in world units that
    // ViewportToWorldPoint can take back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, eye.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    // Half the view's height at that distance: a 90 degree field of view at distance 10 gives 10 *
    // tan(45 degrees) = 10, so viewport y = 1 lies 10 above the axis. An orthographic view has the
    // same height at every distance.
    const float halfHeight =
        orthographic ? orthographicSize
                     : viewport.z * std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const glm::vec3 local{(viewport.x * 2 - 1) * halfHeight * aspect(), (viewport.y * 2 - 1) * halfHeight,
                          viewport.z};
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const glm::vec4 r = pixelRect();
    return ViewportToWorldPoint({(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    const glm::vec3 nearPoint = ViewportToWorldPoint({viewport, nearClipPlane});
    // Orthographic rays are parallel; perspective ones fan out from the camera's position through
    // the near point.
    if (orthographic) return {nearPoint, transform().forward()};
    return {nearPoint, glm::normalize(nearPoint - transform().position())};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec4 r = pixelRect();
    return ViewportPointToRay({(screen.x - r.x) / r.z, (screen.y - r.y) / r.w});
}

void Camera::OnActivated() { RenderSceneOf(world()).Add(*this); }
void Camera::OnDeactivated() { RenderSceneOf(world()).Remove(*this); }

namespace {
// Runs during static initialisation; targetTexture is not among the registered fields.
const auto registered = Reflect<Camera>("Camera")
                            .Field("fieldOfView", &Camera::fieldOfView)
                            .Field("nearClipPlane", &Camera::nearClipPlane)
                            .Field("farClipPlane", &Camera::farClipPlane)
                            .Field("orthographic", &Camera::orthographic)
                            .Field("orthographicSize", &Camera::orthographicSize)
                            .Field("clearFlags", &Camera::clearFlags)
                            .Field("backgroundColor", &Camera::backgroundColor)
                            .Field("depth", &Camera::depth)
                            .Field("viewportRect", &Camera::viewportRect)
                            .Field("renderInterval", &Camera::renderInterval);
} // namespace

} // namespace engine
