/*
 * Puts together interface objects from the engine's components. Elements inside a canvas start in
 * placed(), which creates the child and its rect, and then gain an image, a text or a button.
 * Larger pieces are made of smaller ones: a button is a picture with a label on it, a dialog a
 * dimmed picture with a panel. The other functions alter objects already built and rely on the
 * components and child names given there. No state is kept between calls.
 */
#include "game/scenes/kit/ui_kit.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/touch_controls.h"

namespace ui_kit {
namespace {

// The parent must not be null, since the world comes from it. With stretch set, the anchor,
// position and size are ignored.
engine::SceneObject* placed(engine::SceneObject* parent, const std::string& name, Placement where) {
    engine::SceneObject* o = parent->world().CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    if (where.stretch)
        rect->Stretch();
    else
        rect->Place(where.anchor, where.position, where.size);
    return o;
}

} // namespace

engine::SceneObject* Canvas(engine::World& world, const std::string& name, int sortingOrder) {
    engine::SceneObject* o = world.CreateObject(name);
    o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return o;
}

engine::SceneObject* Group(engine::SceneObject* parent, const std::string& name, Placement where) {
    return placed(parent, name, where);
}

engine::SceneObject* Panel(engine::SceneObject* parent, const std::string& name, Placement where,
                           glm::vec4 colour, const char* sprite) {
    return Picture(parent, name, where, colour, sprite);
}

engine::SceneObject* Picture(engine::SceneObject* parent, const std::string& name, Placement where,
                             glm::vec4 colour, const char* sprite) {
    engine::SceneObject* o = placed(parent, name, where);
    auto* image = o->AddComponent<engine::Image>();
    image->color = colour;
    if (sprite) image->sprite = engine::NamedSprite(sprite);
    return o;
}

engine::SceneObject* Label(engine::SceneObject* parent, const std::string& name, Placement where,
                           const std::string& text, int fontSize, glm::vec4 colour,
                           engine::TextAnchor alignment) {
    engine::SceneObject* o = placed(parent, name, where);
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = colour;
    t->alignment = alignment;
    // The label starts out showing the source text, and the same text is kept here as what to
    // translate from.
    o->AddComponent<engine::LocalizedText>()->source = text;
    return o;
}

void KeepVerbatim(engine::SceneObject* labelOrButton) {
    if (!labelOrButton) return;
    engine::SceneObject* label = labelOrButton;
    // A button has no text of its own, so its caption child is tried next. Null, or an object with
    // neither, is left alone.
    if (!label->GetComponent<engine::Text>()) label = label->FindChild("Text");
    auto* localized = label ? label->GetComponent<engine::LocalizedText>() : nullptr;
    if (localized) localized->translated = false;
}

engine::SceneObject* Button(engine::SceneObject* parent, const std::string& name, Placement where,
                            const std::string& caption, glm::vec4 colour, int fontSize) {
    engine::SceneObject* o = Picture(parent, name, where, colour, "button");
    o->AddComponent<engine::Button>();
    // The child's name is fixed because KeepVerbatim looks for it. The caption is always dark ink,
    // so the button's colour should be light enough to read it on.
    Label(o, "Text", Fill(), caption, fontSize, colour::ink);
    return o;
}

engine::SceneObject* Dialog(engine::SceneObject* parent, const std::string& name, glm::vec2 panelSize) {
    engine::SceneObject* root = Picture(parent, name, Fill(), colour::dim, nullptr);
    root->AddComponent<engine::CanvasGroup>();
    // The panel is a child of the root, so the root's canvas group fades the dimming and the panel
    // together.
    Panel(root, "Panel", Centre({0, 0}, panelSize), colour::panel);
    return root;
}

engine::SceneObject* Primary(engine::SceneObject* button) {
    button->GetComponent<engine::Button>()->primary = true;
    return button;
}

engine::SceneObject* TouchOnly(engine::SceneObject* group) {
    // A group that already has a canvas group keeps it, with its settings, instead of getting a
    // second one.
    if (!group->GetComponent<engine::CanvasGroup>()) group->AddComponent<engine::CanvasGroup>();
    group->AddComponent<engine::TouchControls>();
    return group;
}

void LeaveOutOfFocus(engine::SceneObject* root) {
    // The argument takes in inactive buttons too, so those hidden at the start are also passed
    // over when they appear later.
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true))
        b->navigable = false;
}

void Bind(engine::SceneObject* button, const std::string& binding, engine::SceneObject* target) {
    // A null button and an object without a Button end in the same logged error, so a wrong name
    // in a screen costs one binding and not the whole scene.
    engine::Button* b = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!b) {
        engine::Log::Error((button ? button->name() : std::string("(none)")) +
                           " is not a button; cannot bind " + binding);
        return;
    }
    if (engine::Result<> added = b->AddBinding(binding, target); !added)
        engine::Log::Error(button->name() + ": " + added.error());
}

} // namespace ui_kit
