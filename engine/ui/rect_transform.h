#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

// The rectangle of a UI element, placed against its parent's rectangle:
//   - the anchors are fractions of the parent's rectangle (equal anchors pin a point, different ones
//     stretch), the pivot is the fraction of the element's own rectangle that sits at its position;
//   - size = parent size * (anchorMax - anchorMin) + sizeDelta;
//   - anchoredPosition is the pivot's offset from the anchors' reference point, in canvas units.
// Rotation and scale are the object's Transform's, about the pivot. The Transform's local position is
// the pivot relative to the parent's pivot: it and anchoredPosition are two views of one position,
// kept in step, so the transform tweens (local x, move) and anchored-position code can mix.
//
// A parent without a RectTransform counts as filling its own parent; a Canvas parent gives the
// canvas's rectangle.
class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);

    // The element's rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    // The same for a given parent rectangle (the layout pass walks down with it).
    Rect RectIn(const Rect& parentRect) const;
    glm::vec2 size() const { return rect().size(); }
    // Sets the size whatever the anchors: sizeDelta is adjusted for the stretch they add.
    void SetSize(glm::vec2 size);

    // Shorthands for the usual set-ups.
    void Stretch(); // anchors (0,0)-(1,1), no offsets: fills the parent
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size); // pinned at one anchor point

    // Reconciles the two views of the position with the parent's current rectangle: a change made
    // through the Transform since the last call is taken over into anchoredPosition, and a change of
    // the parent's rectangle moves the Transform. The layout pass calls it; getters call it too.
    void Sync() const;
    void SyncWith(const Rect& parentRect) const;

  private:
    glm::vec2 offsetIn(const Rect& parentRect) const;

    mutable glm::vec2 anchored_{0.0f};
    mutable glm::vec2 syncedOffset_{0.0f};
    mutable std::uint64_t syncedVersion_ = 0;
};

// The rectangle an object's children lay out against, in that object's local space.
Rect LayoutRectOf(const SceneObject& object);

} // namespace engine
