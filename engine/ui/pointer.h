#pragma once

#include "engine/core/component.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class SceneObject;

// A pointer on the screen: the mouse is one, each finger on a touch screen another.
using PointerId = std::int64_t;
constexpr PointerId kMousePointer = -1;

struct PointerEvent {
    PointerId pointerId = kMousePointer;
    glm::vec2 position{0.0f}; // window pixels, origin top-left, y down
};

// A UI element that follows a pointer from the moment it goes down on it (on its own image or text, or
// on one below it): the element captures that pointer, so it gets every drag of it wherever the
// pointer moves, and its release. Several pointers can be held by several elements at once.
class PointerHandler : public Component {
  public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
};

// The window pixel `pixel` as a point in the rectangle space of `object` (a UI element): canvas units
// with the element's pivot at the origin, rotation and scale undone. False when the object is not under
// a canvas or cannot be inverted (a zero scale).
bool ScreenPointToLocalPointInRectangle(const SceneObject& object, glm::vec2 pixel, glm::vec2& local);

} // namespace engine
