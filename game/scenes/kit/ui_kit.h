#pragma once

#include "engine/ui/text.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class SceneObject;
class World;
} // namespace engine

// Building blocks for the scenes' screens: one palette, one set of shapes, so that every menu, HUD
// and dialog looks of a piece.
namespace ui_kit {

namespace colour {
inline constexpr glm::vec4 ink{0.11f, 0.13f, 0.17f, 1.0f};    // text on light panels
inline constexpr glm::vec4 paper{0.97f, 0.96f, 0.93f, 1.0f};  // text on dark panels
inline constexpr glm::vec4 panel{0.13f, 0.17f, 0.24f, 0.94f}; // dialog background
inline constexpr glm::vec4 panelLight{0.92f, 0.93f, 0.95f, 0.97f};
inline constexpr glm::vec4 dim{0.0f, 0.0f, 0.0f, 0.55f};     // behind a dialog
inline constexpr glm::vec4 accent{1.0f, 0.72f, 0.16f, 1.0f}; // primary buttons (amber)
inline constexpr glm::vec4 go{0.24f, 0.74f, 0.42f, 1.0f};    // confirm, next
inline constexpr glm::vec4 stop{0.89f, 0.30f, 0.27f, 1.0f};  // cancel, fail
inline constexpr glm::vec4 calm{0.25f, 0.55f, 0.90f, 1.0f};  // secondary buttons
inline constexpr glm::vec4 locked{0.45f, 0.47f, 0.52f, 1.0f};
inline constexpr glm::vec4 money{1.0f, 0.84f, 0.25f, 1.0f};
} // namespace colour

// Where an element sits in its parent: pinned at `anchor` (fractions of the parent) with its centre
// `position` canvas units away, `size` big; or stretched over the whole parent.
struct Placement {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    bool stretch = false;
};
inline Placement At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return {anchor, position, size, false};
}
inline Placement Centre(glm::vec2 position, glm::vec2 size) { return {{0.5f, 0.5f}, position, size, false}; }
inline Placement Fill() { return {{0.5f, 0.5f}, {0, 0}, {0, 0}, true}; }

// Adds the binding "TYPE OP [ARG...]" (on `target`, null: the button's own object) to the button
// `button`; a binding that cannot be added is logged as an error naming the button.
void Bind(engine::SceneObject* button, const std::string& binding, engine::SceneObject* target);

// A screen-space canvas (1280 x 720 reference); higher sorting orders draw on top.
engine::SceneObject* Canvas(engine::World& world, const std::string& name, int sortingOrder = 0);
// An object with only a rect transform, to group and place children.
engine::SceneObject* Group(engine::SceneObject* parent, const std::string& name, Placement where);
// A rounded panel (an image with the "panel" sprite) of a colour.
engine::SceneObject* Panel(engine::SceneObject* parent, const std::string& name, Placement where,
                           glm::vec4 colour, const char* sprite = "panel");
// An image of a built-in sprite ("lock", "coin", "circle", ...), or a plain rectangle for nullptr.
engine::SceneObject* Picture(engine::SceneObject* parent, const std::string& name, Placement where,
                             glm::vec4 colour, const char* sprite);
// A text in the player's language: `text` is the English source, translated by the LocalizedText the
// label carries (every source text is listed in content/lang/English.json).
engine::SceneObject* Label(engine::SceneObject* parent, const std::string& name, Placement where,
                           const std::string& text, int fontSize, glm::vec4 colour = colour::paper,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// Shows a label's text as written in every language (a name, such as a language's own name). Takes the
// label or a button with its "Text" child.
void KeepVerbatim(engine::SceneObject* labelOrButton);
// A button with a rounded background and a centred caption on a child named "Text".
engine::SceneObject* Button(engine::SceneObject* parent, const std::string& name, Placement where,
                            const std::string& caption, glm::vec4 colour = colour::accent, int fontSize = 30);
// A dialog: a full-screen dimmed group (canvas group for fades) holding a centred panel named "Panel".
// Returns the dialog's root; the panel is root->FindChild("Panel").
engine::SceneObject* Dialog(engine::SceneObject* parent, const std::string& name, glm::vec2 panelSize);
// Marks the button the keyboard and pad focus starts on in its screen; returns it.
engine::SceneObject* Primary(engine::SceneObject* button);
// Makes `group` a set of on-screen touch controls, shown only while the player uses touch; returns it.
engine::SceneObject* TouchOnly(engine::SceneObject* group);
// Every button below `root` (so far) is passed by the keyboard and pad focus: the HUD's, whose keys
// and pad buttons press them directly.
void LeaveOutOfFocus(engine::SceneObject* root);

} // namespace ui_kit
