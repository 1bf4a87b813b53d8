// The UI system's pointer input: presses of buttons and pointers captured by pointer handlers, for the
// mouse and any number of fingers at once.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine {
namespace {

// The first element from the hit object up that takes pointers: a live handler or button, or both on
// one object. A handler on an object above a button does not take the button's pointer.
void receiversAt(const SceneObject* hit, PointerHandler*& handler, Button*& button) {
    for (const SceneObject* o = hit; o; o = o->parent()) {
        PointerHandler* h = o->GetComponent<PointerHandler>();
        Button* b = o->GetComponent<Button>();
        handler = h && h->isLive() ? h : nullptr;
        button = b && b->isLive() ? b : nullptr;
        if (handler || button) return;
    }
}

} // namespace

UiSystem::HeldPointer* UiSystem::held(PointerId pointer) {
    auto it = std::find_if(held_.begin(), held_.end(), [&](const HeldPointer& h) { return h.id == pointer; });
    return it == held_.end() ? nullptr : &*it;
}

bool UiSystem::isCaptured(PointerId pointer) const {
    return std::any_of(held_.begin(), held_.end(), [&](const HeldPointer& h) {
        return h.id == pointer && h.captured && h.captured->isLive();
    });
}

// Only the mouse hovers; a finger is over the screen only while it touches it.
void UiSystem::hover(glm::vec2 pixel) {
    Button* now = ButtonAt(pixel);
    if (Button* before = hovered_.get(); before && before != now) before->hovered_ = false;
    if (now) now->hovered_ = true;
    hovered_ = now;
}

void UiSystem::PointerMoved(glm::vec2 pixel, PointerId pointer) {
    if (pointer == kMousePointer) hover(pixel);
    HeldPointer* h = held(pointer);
    if (!h) return;
    if (PointerHandler* handler = h->captured.get(); handler && handler->isLive())
        handler->OnDrag({pointer, pixel});
    if (Button* b = h->pressed.get(); b && pointer != kMousePointer) b->hovered_ = ButtonAt(pixel) == b;
}

void UiSystem::PointerDown(glm::vec2 pixel, PointerId pointer) {
    if (pointer == kMousePointer) hover(pixel);
    if (held(pointer)) PointerUp(pixel, pointer); // a lost release: finish the old press first
    const UiDrawItem* hit = hitAt(pixel);
    PointerHandler* handler = nullptr;
    Button* button = nullptr;
    receiversAt(hit ? hit->object : nullptr, handler, button);
    if (button && !button->IsInteractable()) button = nullptr;
    if (!handler && !button) return;
    held_.push_back({pointer, button, handler});
    if (button) {
        button->pointerDown_ = true;
        if (pointer != kMousePointer) button->hovered_ = true;
    }
    if (handler) handler->OnPointerDown({pointer, pixel});
}

void UiSystem::PointerUp(glm::vec2 pixel, PointerId pointer) {
    if (pointer == kMousePointer) hover(pixel);
    HeldPointer* h = held(pointer);
    if (!h) return;
    const HeldPointer released = *h;
    std::erase_if(held_, [&](const HeldPointer& p) { return p.id == pointer; });
    if (PointerHandler* handler = released.captured.get(); handler && handler->isLive())
        handler->OnPointerUp({pointer, pixel});
    Button* b = released.pressed.get();
    if (!b) return;
    const bool stillHeld =
        std::any_of(held_.begin(), held_.end(), [&](const HeldPointer& p) { return p.pressed == b; });
    b->pointerDown_ = stillHeld;
    if (pointer != kMousePointer && !stillHeld) b->hovered_ = false;
    if (ButtonAt(pixel) == b) b->Press();
}

} // namespace engine
