#pragma once

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/game_frame.h"

#include <string>

namespace engine::testing {

// A world with one canvas at the reference resolution, and a helper to add laid-out elements.
struct UiScene {
    World world;
    SceneObject* canvas = nullptr;

    UiScene() {
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // An element pinned at one anchor point of its parent.
    SceneObject* Element(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) {
        SceneObject* o = world.CreateObject(name, parent ? parent : canvas);
        o->AddComponent<RectTransform>()->Place(anchor, position, size);
        return o;
    }

    void Resize(glm::ivec2 pixels) { DisplayOf(world).SetScreenSize(pixels); }
    void Frame() { world.Frame(kFrame); }
};

} // namespace engine::testing
