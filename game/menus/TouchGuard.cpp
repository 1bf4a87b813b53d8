/*
 * Answers the questions the touch scripts share: whether a drag belongs to the UI, which camera to
 * drive, and how far the fingers moved in world space.
 */
#include "game/menus/TouchGuard.h"

#include "engine/core/scene_object.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

bool TouchStartedOverUi(engine::World& world) {
    const float height = float(engine::Input::screenSize().y);
    // On a screen 1080 high, a touch at y = 1000 is looked up at 80. One finger over the UI is
    // enough.
    for (const engine::Finger& finger : engine::Input::fingers()) // origin bottom left; the UI's top left
        if (engine::UiOf(world).IsOverUi({finger.startPosition.x, height - finger.startPosition.y}))
            return true;
    return false;
}

engine::Camera* TouchCamera(const engine::Component& script) {
    if (auto* own = script.sceneObject().GetComponent<engine::Camera>(); own && own->isLive()) return own;
    return engine::Camera::main(script.world());
}

glm::vec3 FingersWorldDelta(const engine::Camera& camera, float depth) {
    const glm::vec2 delta = engine::Gestures::ScreenDelta();
    const auto& fingers = engine::Input::fingers();
    // The empty check also keeps the division by the finger count below from dividing by zero.
    if (delta == glm::vec2(0.0f) || fingers.empty()) return glm::vec3(0.0f);
    glm::vec2 centre(0.0f);
    for (const engine::Finger& finger : fingers)
        centre += finger.position;
    centre /= float(fingers.size());
    // The same depth is used for where the fingers' centre is and where it was, so the difference
    // is their movement alone.
    return camera.ScreenToWorldPoint({centre, depth}) - camera.ScreenToWorldPoint({centre - delta, depth});
}
