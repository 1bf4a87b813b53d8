#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/text_codec.h"
#include "engine/ui/animator.h"

namespace engine {
class MotorcyclePhysics;
class SceneObject;
} // namespace engine

// The rider on a motorbike: leans with the steering, keeps its hands on the grips and its feet on the
// pegs, and puts the left foot down when the bike is slow or backing.
class MyBiker : public engine::Component, public engine::AnimatorIKReceiver {
  public:
    static constexpr float kFootDownSpeed = 3.0f; // km/h: at this or slower the left foot comes off its peg

    struct IKPointsClass {
        engine::Ref<engine::SceneObject> rightHand;
        engine::Ref<engine::SceneObject> leftHand;
        engine::Ref<engine::SceneObject> rightFoot;
        engine::Ref<engine::SceneObject> leftFoot;
    };

    engine::Ref<engine::Animator> animator; // with a float "right"
    engine::Ref<engine::SceneObject> myBike;
    engine::Ref<engine::SceneObject> player; // the rider object
    IKPointsClass IKPoints;
    bool ikActive = false;
    float steer = 0.0f;
    float speed = 0.0f; // negative in reverse
    bool grounded = true;
    engine::Ref<engine::MotorcyclePhysics> rmc;

    void OnUpdate() override;
    void OnAnimatorIK(int layerIndex) override;
};

// The grip points as text: the four objects' names (or "none") in the order right hand, left hand,
// right foot, left foot, separated by blanks.
template <>
struct engine::TextCodec<MyBiker::IKPointsClass> {
    static std::string Format(const MyBiker::IKPointsClass& v);
    static Result<> Parse(std::string_view text, MyBiker::IKPointsClass& out, const TextContext& ctx);
};
