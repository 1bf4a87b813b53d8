/*
 * Builds a joystick from two pictures, a faint round base with a brighter knob as its child, and
 * puts the control component on the base.
 */
#include "game/scenes/main_scene/joysticks.h"

#include "engine/ui/rect_transform.h"
#include "game/scenes/kit/ui_kit.h"
#include "game/world/PAUI_Joystick.h"

namespace transport_hud {
namespace {
constexpr float kBase = 230.0f; // canvas units across
constexpr float kKnob = 96.0f;
} // namespace

PAUI_Joystick* Joystick(engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 centre) {
    engine::SceneObject* base = ui_kit::Picture(parent, name, ui_kit::At(anchor, centre, {kBase, kBase}),
                                                glm::vec4(1, 1, 1, 0.28f), "circle");
    // Touches are measured from the base's lower-left corner.
    auto* rect = base->GetComponent<engine::RectTransform>();
    // Moving the pivot from the centre to the corner would shift the base, so the position is
    // moved back by half its size: a centre of (200, 200) becomes (85, 85).
    rect->pivot = {0.0f, 0.0f};
    rect->setAnchoredPosition(centre - glm::vec2(kBase * 0.5f));
    ui_kit::Picture(base, "Knob", ui_kit::Centre({0, 0}, {kKnob, kKnob}), glm::vec4(1, 1, 1, 0.8f), "knob");
    return base->AddComponent<PAUI_Joystick>();
}

} // namespace transport_hud
