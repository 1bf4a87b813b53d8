#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/system.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect.h"

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class World;
class Canvas;
class Image;
class Text;
class Button;

// One thing to draw, in screen pixels of the window: origin top-left, y down.
struct UiDrawItem {
    enum class Kind { image, text };
    Kind kind = Kind::image;
    const SceneObject* object = nullptr;
    const Image* image = nullptr; // kind image
    const Text* text = nullptr;   // kind text
    // The element's rectangle after rotation and scale: top-left, top-right, bottom-right, bottom-left.
    std::array<glm::vec2, 4> corners{};
    Rect bounds;             // axis-aligned bounds of the corners (min is the top-left)
    glm::vec4 colour{1.0f};  // own colour * button tint; alpha also times the canvas groups' alpha
    float alpha = 1.0f;      // the canvas groups' alpha alone
    float pixelScale = 1.0f; // pixels per canvas unit at this element (font sizes are canvas units)
    bool pressed = false;    // an image of a button held down under the pointer (it draws sunk)
    int canvasOrder = 0;
};

// The UI of a world: its canvases, the layout pass, the draw list, pointer input and the selection
// focus. Made on first use by UiOf(world).
//
// Draw order: canvases by sortingOrder (then the order they became active), and within a canvas
// depth first, a parent before its children, siblings in order; an image before a text on the same
// object. Inactive objects, disabled components and branches whose canvas-group alpha is 0 are left
// out, and so do not catch the pointer either.
class UiSystem : public System {
  public:
    explicit UiSystem(World& world) : world_(world) {}

    // Fits every canvas to the display and reconciles every rect transform.
    void Layout();
    // Lays out, then fills `out` (cleared first; its storage is reused) in draw order.
    void CollectDrawList(std::vector<UiDrawItem>& out);

    // Pointer input in window pixels (origin top-left, y down), for the mouse or one finger each. A
    // press happens when a pointer goes down and comes up over the same interactable button. A pointer
    // that goes down over a PointerHandler is captured by it until it comes up (pointer.h).
    void PointerMoved(glm::vec2 pixel, PointerId pointer = kMousePointer);
    void PointerDown(glm::vec2 pixel, PointerId pointer = kMousePointer);
    void PointerUp(glm::vec2 pixel, PointerId pointer = kMousePointer);
    // Whether a PointerHandler holds this pointer.
    bool isCaptured(PointerId pointer) const;
    // The button under the pointer's topmost UI hit (a text or image on it or below it), if any.
    Button* ButtonAt(glm::vec2 pixel);
    // Whether any raycast-target UI element is under the pixel (the game ignores such taps).
    bool IsOverUi(glm::vec2 pixel);

    // The selection focus: the element last pressed.
    SceneObject* selected() const { return selected_.get(); }
    void SetSelected(SceneObject* object) { selected_ = object; }

    std::vector<Canvas*> ActiveCanvases() const; // in draw order

    void LateUpdate() override { Layout(); }
    void SceneLoaded() override;

  private:
    friend class Canvas;
    const std::vector<Canvas*>& sortedCanvases() const; // into a kept vector: an idle frame allocates nothing
    void add(Canvas& canvas);
    void remove(Canvas& canvas);
    void visit(const SceneObject& object, const Rect& rect, const glm::mat4& toPixels, float alpha, int order,
               std::vector<UiDrawItem>* out);
    void emit(const SceneObject& object, const Rect& rect, const glm::mat4& toPixels, float alpha, int order,
              std::vector<UiDrawItem>& out);
    const UiDrawItem* hitAt(glm::vec2 pixel);
    // What one pointer holds between going down and coming up.
    struct HeldPointer {
        PointerId id = kMousePointer;
        Ref<Button> pressed;
        Ref<PointerHandler> captured;
    };
    HeldPointer* held(PointerId pointer);
    void hover(glm::vec2 pixel);

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    Ref<SceneObject> selected_;
    Ref<Button> hovered_;
    std::vector<HeldPointer> held_;
    std::vector<UiDrawItem> hitList_;
    mutable std::vector<Canvas*> sorted_;
};

UiSystem& UiOf(World& world);

} // namespace engine
