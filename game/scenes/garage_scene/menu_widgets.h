#pragma once

#include "game/scenes/kit/ui_kit.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Button;
class SceneObject;
} // namespace engine

// The menu's own building blocks on top of ui_kit: bindings, switchable panels, cards, locks, frames.
namespace menu_widgets {

engine::Button* ButtonOf(engine::SceneObject* object);

// Lets buttons show and hide `panel` with the bindings "FadeCanvas_Group EnableMe" / "DisableMe".
engine::SceneObject* Switchable(engine::SceneObject* panel);
void Show(engine::SceneObject* button, engine::SceneObject* panel); // binds EnableMe on panel
void Hide(engine::SceneObject* button, engine::SceneObject* panel); // binds DisableMe on panel

// A full-screen screen of the menu: a group with a canvas group, switchable.
engine::SceneObject* Screen(engine::SceneObject* parent, const std::string& name);
// The big title line of a screen, near its top, below the band where the menu's top banner shows.
engine::SceneObject* Title(engine::SceneObject* screen, const std::string& text);
// A round back button in the top-left corner.
engine::SceneObject* BackButton(engine::SceneObject* screen, const std::string& name);

// A button with a large caption and a smaller line under it.
engine::SceneObject* Card(engine::SceneObject* parent, const std::string& name, ui_kit::Placement where,
                          glm::vec4 colour, const std::string& caption, const std::string& line);
// A shade over a closed button with a lock icon at `icon` (an inactive lock means open).
engine::SceneObject* Lock(engine::SceneObject* parent, const std::string& name, ui_kit::Placement where,
                          ui_kit::Placement icon);
// The icon in the top-right corner of a small button.
inline ui_kit::Placement CornerIcon() { return ui_kit::At({1.0f, 1.0f}, {-28, -28}, {40, 40}); }
// A frame of four bars `margin` outside the rectangle of whatever it is a child of, so it fits any
// button it is moved onto; drawn over its parent.
engine::SceneObject* Frame(engine::SceneObject* parent, const std::string& name, float margin,
                           glm::vec4 colour, float thickness = 6.0f);
// A coin and an amount (a label named `labelName`); returns the label.
engine::SceneObject* MoneyDisplay(engine::SceneObject* parent, const std::string& name,
                                  const std::string& labelName, ui_kit::Placement where);

} // namespace menu_widgets
