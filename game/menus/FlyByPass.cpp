/*
 * Flies an aircraft along a path computed purely from the elapsed time: a curve to a hover point,
 * then a straight descent to the stand. Activation stores the stand's pose as the path's anchor,
 * each update places the aircraft, and deactivation puts the stored pose back.
 */
#include "game/menus/FlyByPass.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/animator.h"
#include "game/transport/TrackController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {
// Eases in and out with zero speed at both ends; the clamp holds the end value for times outside
// the range.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
// A quadratic curve through a control point: the pass bends in rather than flying straight at the pad.
glm::vec3 bezier(glm::vec3 a, glm::vec3 control, glm::vec3 b, float t) {
    const float u = 1.0f - t;
    return u * u * a + 2.0f * u * t * control + t * t * b;
}
} // namespace

void FlyByPass::OnActivated() {
    const auto* track = world().FindFirst<TrackController>();
    // Only a track that is present and locked starts a pass; otherwise the aircraft is left where
    // it stands.
    flying_ = track && track->locked;
    if (!flying_) return;
    stand_ = transform().position();
    standRotation_ = transform().rotation();
    elapsed_ = 0.0f;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Landing Gear", false);
    // Places the aircraft on its path at once, so it is not seen on the stand first.
    OnUpdate();
}

void FlyByPass::OnDeactivated() {
    // Without a pass no pose was stored, so restoring one would move the aircraft wrongly.
    if (!flying_) return;
    flying_ = false;
    transform().setPositionAndRotation(stand_, standRotation_);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Landing Gear", true);
}

void FlyByPass::OnUpdate() {
    if (!flying_) return;
    elapsed_ += world().time().deltaTime;
    const glm::vec4 pose = PoseAt(stand_, elapsed_);
    transform().setPositionAndRotation(glm::vec3(pose),
                                       glm::angleAxis(glm::radians(pose.w), glm::vec3(0, 1, 0)));
}

glm::vec4 FlyByPass::PoseAt(glm::vec3 stand, float t) const {
    const glm::vec3 start = stand + approach;
    const glm::vec3 hover = stand + glm::vec3(0, hoverHeight, 0);
    // With the default approach and a stand at the origin, this is (-15, 33, 126): most of the
    // sideways travel comes first, then the run in along z.
    const glm::vec3 control = stand + glm::vec3(approach.x * 0.1f, approach.y * 0.6f, approach.z * 0.9f);
    const float arrive = smooth(t / arriveSeconds);
    glm::vec3 position = bezier(start, control, hover, arrive);
    // Nose along the curve; over the pad it keeps the heading it arrived with.
    const float s = std::min(arrive, 0.98f);
    // The cap at 0.98 keeps the second sample on the curve and the two apart, so a direction
    // remains after arrival: about 173 degrees with the defaults.
    glm::vec3 heading = bezier(start, control, hover, s + 0.02f) - bezier(start, control, hover, s);
    if (t > arriveSeconds) {
        // At 21 s with the defaults this is 0.5, halfway down from the hover. Past landSeconds it
        // stays 1, so the aircraft rests on the stand.
        const float down = smooth((t - arriveSeconds) / (landSeconds - arriveSeconds));
        position = glm::mix(hover, stand, down);
    }
    heading.y = 0.0f;
    // A path with almost no horizontal movement has no usable direction, so the heading falls back
    // to 0.
    const float degrees =
        glm::length(heading) > 1e-4f ? glm::degrees(std::atan2(heading.x, heading.z)) : 0.0f;
    return {position, degrees};
}

namespace {
const auto registered = engine::Reflect<FlyByPass>("FlyByPass")
                            .Field("approach", &FlyByPass::approach)
                            .Field("hoverHeight", &FlyByPass::hoverHeight)
                            .Field("arriveSeconds", &FlyByPass::arriveSeconds)
                            .Field("landSeconds", &FlyByPass::landSeconds);
} // namespace
