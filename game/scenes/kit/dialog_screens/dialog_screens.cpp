/*
 * Builds the common shell of an in-game dialog and the parts that go on it. MakeScreen comes
 * first: its Screen gives the root, which components and button bindings attach to, and the panel,
 * which the title strip and labels are parented to. RowX is plain arithmetic for placing buttons
 * around the centre.
 */
#include "game/scenes/kit/dialog_screens/dialog_screens.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace in_game_dialogs::screens {

engine::RectTransform* Screen::panelRect() const { return panel->GetComponent<engine::RectTransform>(); }

Screen MakeScreen(engine::SceneObject& canvas, const std::string& name, glm::vec2 panelSize, float startScale,
                  float startAlpha) {
    Screen screen;
    screen.root = ui_kit::Dialog(&canvas, name, panelSize);
    screen.panel = screen.root->FindChild("Panel");
    screen.panel->transform().setLocalScale(glm::vec3(startScale));
    screen.root->GetComponent<engine::CanvasGroup>()->alpha = startAlpha;
    screen.root->SetActive(false);
    return screen;
}

engine::SceneObject* TitleStrip(engine::SceneObject* panel, glm::vec4 colour) {
    const float width = panel->GetComponent<engine::RectTransform>()->sizeDelta.x;
    return ui_kit::Panel(panel, "TitleStrip", ui_kit::At({0.5f, 1.0f}, {0, -44}, {width, 88}), colour);
}

engine::SceneObject* Bound(engine::SceneObject* button, engine::SceneObject* dialog, const char* type) {
    button->GetComponent<engine::Button>()->BindOwnName(dialog, type, "Buttons");
    return button;
}

float RowX(int index, int count, float width, float gap) {
    const float span = float(count) * width + float(count - 1) * gap;
    // Half the span left of centre is the row's edge, and half a width more is the first centre: 3
    // buttons of 210 with gap 24 span 678 and sit at -234, 0 and 234.
    return -span / 2 + width / 2 + float(index) * (width + gap);
}

} // namespace in_game_dialogs::screens
