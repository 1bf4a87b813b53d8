/*
 * Applies the frame's drag, twist and pinch to the object that the inherited tap handling has
 * selected. Each gesture has its own switch and method, and all of them work on the same
 * transform.
 */
#include "game/menus/SimpleSelectTransform.h"

#include "engine/core/registry.h"
#include "engine/input/gestures.h"
#include "engine/render/camera.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using Self = SimpleSelectTransform;
// LayerMask and SelectedObject are inherited, so a plain pointer to them has the type of a
// SimpleSelect member; the casts turn it into one of this class.
const auto registered =
    engine::Reflect<Self>("SimpleSelectTransform")
        .Field("LayerMask", static_cast<engine::LayerMask Self::*>(&Self::LayerMask))
        .Field("SelectedObject", static_cast<engine::Ref<engine::SceneObject> Self::*>(&Self::SelectedObject))
        .Field("AllowTranslate", &SimpleSelectTransform::AllowTranslate)
        .Field("AllowRotate", &SimpleSelectTransform::AllowRotate)
        .Field("AllowScale", &SimpleSelectTransform::AllowScale);

} // namespace

void SimpleSelectTransform::OnUpdate() {
    if (!SelectedObject || !engine::Camera::main(world())) return;
    engine::Transform& selected = SelectedObject->transform();
    if (AllowTranslate) Translate(selected, engine::Gestures::ScreenDelta());
    if (AllowRotate) Rotate(selected, engine::Gestures::TwistDegrees());
    if (AllowScale) Scale(selected, engine::Gestures::PinchScale());
}

void SimpleSelectTransform::Translate(engine::Transform& transform, glm::vec2 screenDelta) {
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera) return;
    // The point's z is its depth and passes through unchanged, so the object follows the drag at
    // that depth: (100, 200, 8) dragged by (5, -3) becomes (105, 197, 8).
    glm::vec3 screen = camera->WorldToScreenPoint(transform.position());
    screen += glm::vec3(screenDelta, 0.0f);
    transform.setPosition(camera->ScreenToWorldPoint(screen));
}

void SimpleSelectTransform::Rotate(engine::Transform& transform, float angleDelta) {
    // Multiplied on the right, the turn is about the object's own z axis, not the world's.
    transform.setRotation(transform.rotation() *
                          glm::angleAxis(glm::radians(angleDelta), glm::vec3(0, 0, 1)));
}

void SimpleSelectTransform::Scale(engine::Transform& transform, float scale) {
    // Factors build up over the frames: 1.1 twice gives 1.21. Zero would flatten the object for
    // good, so it is dropped.
    if (scale > 0.0f) transform.setLocalScale(transform.localScale() * scale);
}
