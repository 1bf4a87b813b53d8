/*
 * Poses a rider on a motorcycle by feeding the steering to the animator and pinning hands and feet
 * to grip points. OnUpdate derives a signed speed from the bike's physics, and OnAnimatorIK uses
 * it to decide whether the left foot stays on its point. The text codec stores the four points as
 * one line; Format and Parse share kPointOrder, so what one writes the other reads back in the
 * same order.
 */
#include "game/transport/MyBiker.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/vehicles/motorcycle_physics.h"

#include <algorithm>
#include <vector>

void MyBiker::OnUpdate() {
    if (rmc) {
        // The gear supplies the sign: a reading of 5 in gear 1 gives 5, in gear 0 or below it
        // gives -5. Without rmc the last values stay.
        speed = rmc->currentGear() > 0 ? rmc->speed() : -rmc->speed();
        grounded = rmc->speed() <= 0.0f;
    }
    if (animator) animator->SetFloat("right", steer);
}

void MyBiker::OnAnimatorIK(int) {
    if (!animator || !animator->isLive() || !ikActive) return;
    if (player && !player->activeInHierarchy()) return;
    using Goal = engine::AvatarIKGoal;
    const struct {
        Goal goal;
        const engine::Ref<engine::SceneObject>& point;
    } limbs[] = {{Goal::LeftHand, IKPoints.leftHand},
                 {Goal::RightHand, IKPoints.rightHand},
                 {Goal::RightFoot, IKPoints.rightFoot},
                 {Goal::LeftFoot, IKPoints.leftFoot}};
    // Both tests are needed, as rmc->speed() alone does not tell the direction: a reading of 10 in
    // reverse makes speed -10 and frees the foot. Exactly 3 frees it too, because the comparison
    // is strict.
    const bool leftFootOnPeg = speed > -1.0f && rmc && rmc->speed() > kFootDownSpeed;
    for (const auto& limb : limbs) {
        // Unpinned, the animation's own pose places the limb (the left foot put down).
        const bool pinned = limb.point && (limb.goal != Goal::LeftFoot || leftFootOnPeg);
        // A free limb gets weight 0 explicitly, so its pose does not depend on a weight set in an
        // earlier pass.
        animator->SetIKPositionWeight(limb.goal, pinned ? 1.0f : 0.0f);
        animator->SetIKRotationWeight(limb.goal, pinned ? 1.0f : 0.0f);
        if (!pinned) continue;
        animator->SetIKPosition(limb.goal, limb.point->transform().position());
        animator->SetIKRotation(limb.goal, limb.point->transform().rotation());
    }
}

namespace {
using Points = MyBiker::IKPointsClass;
using PointField = engine::Ref<engine::SceneObject> Points::*;
// This order is the text format. Changing it would assign the points in already stored text to the
// wrong limbs.
constexpr PointField kPointOrder[] = {&Points::rightHand, &Points::leftHand, &Points::rightFoot,
                                      &Points::leftFoot};
} // namespace

std::string engine::TextCodec<Points>::Format(const Points& v) {
    std::string text;
    for (PointField point : kPointOrder)
        text += (text.empty() ? "" : " ") + TextCodec<Ref<SceneObject>>::Format(v.*point);
    return text;
}

engine::Result<> engine::TextCodec<Points>::Parse(std::string_view text, Points& out,
                                                  const TextContext& ctx) {
    std::vector<std::string_view> names;
    for (std::size_t at = 0; at < text.size();) {
        // After the last name find returns npos, which min cuts to the text's length. Repeated
        // blanks give empty pieces that are dropped, so "a  b" still holds two names.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) names.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (names.size() != std::size(kPointOrder))
        return Fail("give four grip points (right hand, left hand, right foot, left foot), not '" +
                    std::string(text) + "'");
    // Parsing goes into a local first, so a bad name leaves the caller's points untouched.
    Points parsed;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (Result<> one = TextCodec<Ref<SceneObject>>::Parse(names[i], parsed.*kPointOrder[i], ctx); !one)
            return one;
    out = parsed;
    return {};
}

namespace {
const auto registered = engine::Reflect<MyBiker>("MyBiker")
                            .Field("animator", &MyBiker::animator)
                            .Field("myBike", &MyBiker::myBike)
                            .Field("player", &MyBiker::player)
                            .Field("IKPoints", &MyBiker::IKPoints)
                            .Field("ikActive", &MyBiker::ikActive)
                            .Field("steer", &MyBiker::steer)
                            .Field("speed", &MyBiker::speed)
                            .Field("grounded", &MyBiker::grounded)
                            .Field("rmc", &MyBiker::rmc);
} // namespace
