/*
 * Assembles the menu's reusable pieces from ui_kit primitives and attaches the components that
 * make them react. Screen, Show and Hide all pass their panel through Switchable, so a panel keeps
 * a single FadeCanvas_Group however many buttons refer to it. A binding is text naming a component
 * and a method, paired with the object it is aimed at. The builders return the root object for
 * further binding, except MoneyDisplay, which returns its label.
 */
#include "game/scenes/garage_scene/menu_widgets.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/state/FadeCanvas_Group.h"

namespace menu_widgets {

using namespace ui_kit;

// Null comes back both for a null object and for one without a Button, so callers that dereference
// the result must know the button is there.
engine::Button* ButtonOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

engine::SceneObject* Switchable(engine::SceneObject* panel) {
    if (!panel->GetComponent<FadeCanvas_Group>()) {
        auto* fade = panel->AddComponent<FadeCanvas_Group>();
        // The group is looked up only when the fade is added, so a CanvasGroup attached later is
        // not picked up here. That is why Screen adds its group before calling Switchable.
        fade->cg = panel->GetComponent<engine::CanvasGroup>();
    }
    return panel;
}

void Show(engine::SceneObject* button, engine::SceneObject* panel) {
    Bind(button, "FadeCanvas_Group EnableMe", Switchable(panel));
}

void Hide(engine::SceneObject* button, engine::SceneObject* panel) {
    Bind(button, "FadeCanvas_Group DisableMe", Switchable(panel));
}

engine::SceneObject* Screen(engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* screen = Group(parent, name, Fill());
    screen->AddComponent<engine::CanvasGroup>();
    return Switchable(screen);
}

engine::SceneObject* Title(engine::SceneObject* screen, const std::string& text) {
    return Label(screen, "Title", At({0.5f, 1.0f}, {0, -105}, {900, 80}), text, 54, colour::paper);
}

engine::SceneObject* BackButton(engine::SceneObject* screen, const std::string& name) {
    engine::SceneObject* back =
        Picture(screen, name, At({0.0f, 1.0f}, {80, -70}, {96, 96}), colour::calm, "circle");
    back->AddComponent<engine::Button>();
    Picture(back, "Icon", Centre({0, 0}, {52, 52}), colour::paper, "arrow_left");
    return back;
}

engine::SceneObject* Card(engine::SceneObject* parent, const std::string& name, Placement where,
                          glm::vec4 colour, const std::string& caption, const std::string& line) {
    engine::SceneObject* card = Picture(parent, name, where, colour, "button");
    card->AddComponent<engine::Button>();
    const float h = where.size.y;
    Label(card, "Text", At({0.5f, 0.5f}, {0, h * 0.12f}, {where.size.x - 20, h * 0.45f}), caption, 38,
          colour::ink);
    Label(card, "Line", At({0.5f, 0.5f}, {0, -h * 0.25f}, {where.size.x - 20, h * 0.3f}), line, 22,
          colour::ink);
    return card;
}

engine::SceneObject* Lock(engine::SceneObject* parent, const std::string& name, Placement where,
                          Placement icon) {
    engine::SceneObject* lock = Panel(parent, name, where, {0.05f, 0.06f, 0.09f, 0.62f});
    Picture(lock, "Icon", icon, colour::paper, "lock");
    return lock;
}

engine::SceneObject* Frame(engine::SceneObject* parent, const std::string& name, float margin,
                           glm::vec4 colour, float thickness) {
    engine::SceneObject* frame = Group(parent, name, Fill());
    // On stretched anchors sizeDelta is added to the parent's size: a margin of 10 on a 280 by 340
    // button gives a frame of 300 by 360.
    frame->GetComponent<engine::RectTransform>()->sizeDelta = {2 * margin, 2 * margin};
    // Each bar stretches along one edge, with 0 as its extra length, and has its pivot on that
    // edge, so its thickness grows inwards.
    const struct {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, size;
    } bars[] = {
        {"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, thickness}},
        {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, thickness}},
        {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {thickness, 0}},
        {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {thickness, 0}},
    };
    for (const auto& bar : bars) {
        engine::SceneObject* piece = Picture(frame, bar.name, Fill(), colour, nullptr);
        auto* rect = piece->GetComponent<engine::RectTransform>();
        rect->anchorMin = bar.anchorMin;
        rect->anchorMax = bar.anchorMax;
        rect->pivot = bar.pivot;
        rect->sizeDelta = bar.size;
        rect->setAnchoredPosition({0, 0});
    }
    return frame;
}

engine::SceneObject* MoneyDisplay(engine::SceneObject* parent, const std::string& name,
                                  const std::string& labelName, Placement where) {
    engine::SceneObject* panel = Panel(parent, name, where, colour::panel);
    const float h = where.size.y;
    Picture(panel, "Coin", At({0.0f, 0.5f}, {h * 0.6f, 0}, {h * 0.7f, h * 0.7f}), colour::money, "coin");
    // The offset is the label's centre. For a 260 by 64 panel the coin covers x 16 to 60.8, and
    // the label is centred at 162 with a width of 176.8, so it starts at 73.6.
    return Label(
        panel, labelName,
        At({0.0f, 0.5f}, {h * 1.1f + (where.size.x - h * 1.2f) / 2, 0}, {where.size.x - h * 1.3f, h}), "0$",
        32, colour::money, engine::TextAnchor::MiddleLeft);
}

} // namespace menu_widgets
