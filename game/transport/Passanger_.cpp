/*
 * Walks a character towards a target object at a fixed speed while playing its walk animation.
 * RunAnimaiton sets the target and whether to move, and OnUpdate does the turning and stepping.
 * When is_destination is set, the walk ends within kStopDistance and allow_to_enter is cleared,
 * which PassengerPickup reads as the sign of arrival.
 */
#include "game/transport/Passanger_.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/animator.h"

#include <algorithm>

void Passanger_::OnStart() {
    if (!anim) anim = GetComponent<engine::Animator>();
    setWalking(false);
    // RunAnimaiton has to come after this, since an earlier call's is_move would be cleared here.
    is_move = false;
}

void Passanger_::RunAnimaiton(engine::Ref<engine::SceneObject> target_position, bool is_m) {
    source_stop_tag.clear();
    target = target_position;
    if (target) {
        glm::vec3 p = target->transform().position();
        p.y = transform().position().y;
        // The target object itself is moved to the walker's height, so passengers sharing a target
        // leave it at the height of the last one sent.
        target->transform().setPosition(p);
        const glm::vec3 to = p - transform().position();
        dir = glm::length(to) > 1e-4f ? glm::normalize(to) : glm::vec3(0.0f);
    }
    is_move = is_m;
    setWalking(true);
}

void Passanger_::OnUpdate() {
    if (!is_move || !target) return;
    engine::Transform& t = transform();
    const glm::vec3 goal = target->transform().position();
    // Facing uses the goal at the walker's own height, so the body does not tilt up or down.
    const glm::vec3 level{goal.x, t.position().y, goal.z};
    const glm::vec3 to = goal - t.position();
    const float d = glm::length(to);
    // Standing on the target, there is no way to face: keep the heading rather than turn to nowhere.
    if (d > 1e-4f) dir = to / d;
    if (glm::distance(level, t.position()) > 1e-4f) t.LookAt(level);
    const float step = kWalkSpeed * world().time().deltaTime;
    if (d > kStopDistance && is_destination) {
        t.setPosition(t.position() + to * (std::min(step, d) / d));
    } else if (is_destination) {
        // allow_to_enter also serves as a latch: the animation is stopped once, on the first frame
        // within reach.
        if (allow_to_enter) {
            allow_to_enter = false;
            setWalking(false);
        }
    } else {
        const glm::vec3 flat = level - t.position();
        const float along = glm::length(flat);
        // The step is capped at the distance left: with 0.01 m to go and a step of 0.02 m the
        // factor is 1, which lands on the goal instead of passing it.
        if (along > 1e-4f) t.setPosition(t.position() + flat * (std::min(step, along) / along));
    }
}

void Passanger_::setWalking(bool walking) {
    if (anim) anim->SetBool("Walk", walking);
}

namespace {
const auto registered = engine::Reflect<Passanger_>("Passanger_")
                            .Field("source_stop_tag", &Passanger_::source_stop_tag)
                            .Field("dest_stop_tag", &Passanger_::dest_stop_tag)
                            .Field("fair", &Passanger_::fair)
                            .Field("dir", &Passanger_::dir)
                            .Field("is_move", &Passanger_::is_move)
                            .Field("anim", &Passanger_::anim)
                            .Field("target", &Passanger_::target)
                            .Field("is_destination", &Passanger_::is_destination)
                            .Field("allow_to_enter", &Passanger_::allow_to_enter)
                            .Field("bus_door_pos", &Passanger_::bus_door_pos)
                            .Op("RunAnimaiton", &Passanger_::RunAnimaiton);
} // namespace
