/*
 * Keeps the list of canvases and walks the object tree under each outermost live one, lowest
 * sorting order first. One recursive walk serves both layout and drawing: it passes rect, matrix
 * and alpha down, and writes draw items only when given a list. Hit tests build that same list and
 * search it from the back, so pointers meet what is drawn. The sorted canvas list and the hit list
 * are members reused between calls, so a reference or pointer into them lasts only until the next
 * call that refills them.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// A canvas inside another is reached by the outer one's walk, so listing it as a root too would
// draw it twice.
bool hasCanvasAbove(const SceneObject& object) {
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}

// Canvas units of a canvas to window pixels (origin top-left, y down).
glm::mat4 canvasToPixels(const Canvas& canvas) {
    const glm::vec2 pixels = canvas.pixelSize();
    // With 1920 x 1080 pixels and scale 2, canvas point (10, 20) lands at (960 + 20, 540 - 40) =
    // (980, 500).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(pixels.x * 0.5f, pixels.y * 0.5f, 0.0f));
    return glm::scale(m, glm::vec3(canvas.scaleFactor(), -canvas.scaleFactor(), 1.0f));
}

glm::vec2 project(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); }

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Whether p lies inside the convex quad (either winding).
bool insideQuad(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
    // The point is inside when it lies on the same side of all four edges. A point on an edge
    // gives 0 there, sets neither flag and counts as inside.
    bool anyPositive = false, anyNegative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const float side = cross(q[(i + 1) % 4] - q[i], p - q[i]);
        anyPositive |= side > 0;
        anyNegative |= side < 0;
    }
    return !(anyPositive && anyNegative);
}

bool isRaycastTarget(const UiDrawItem& item) {
    return item.kind == UiDrawItem::Kind::image ? item.image->raycastTarget : item.text->raycastTarget;
}

template <class T>
const T* liveComponent(const SceneObject& object) {
    const T* c = object.GetComponent<T>();
    return c && c->isLive() ? c : nullptr;
}

} // namespace

void UiSystem::add(Canvas& canvas) {
    // Removing first keeps a canvas from being listed twice; adding it again moves it behind
    // others of equal order.
    remove(canvas);
    canvases_.emplace_back(&canvas);
}

void UiSystem::remove(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void UiSystem::SceneLoaded() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
}

std::vector<Canvas*> UiSystem::ActiveCanvases() const { return sortedCanvases(); }

// Refills and returns sorted_, so it must not be called again while a caller is still looping over
// the result. ActiveCanvases hands out a copy instead.
const std::vector<Canvas*>& UiSystem::sortedCanvases() const {
    sorted_.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (c && c->isLive() && !hasCanvasAbove(c->sceneObject())) sorted_.push_back(c);
    }
    // Insertion sort: stable, in place, and the list is short and nearly always already in order.
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    return sorted_;
}

void UiSystem::Layout() {
    const glm::vec2 pixels(DisplayOf(world_).screenSize());
    for (Canvas* canvas : sortedCanvases()) {
        // The canvas is fitted to the screen before its rect and scale are read for the walk.
        canvas->FitTo(pixels);
        visit(canvas->sceneObject(), canvas->rect(), canvasToPixels(*canvas), 1.0f, canvas->sortingOrder,
              nullptr);
    }
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) {
    out.clear();
    const glm::vec2 pixels(DisplayOf(world_).screenSize());
    for (Canvas* canvas : sortedCanvases()) {
        canvas->FitTo(pixels);
        visit(canvas->sceneObject(), canvas->rect(), canvasToPixels(*canvas), 1.0f, canvas->sortingOrder,
              &out);
    }
}

void UiSystem::visit(const SceneObject& object, const Rect& rect, const glm::mat4& toPixels, float alpha,
                     int order, std::vector<UiDrawItem>* out) {
    // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner group
    // ignores its parents.
    if (const CanvasGroup* group = liveComponent<CanvasGroup>(object))
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    // Skips the whole branch, so its rects are not synced while it is invisible.
    if (alpha <= 0.0f) return;
    if (out) emit(object, rect, toPixels, alpha, order, *out);
    for (const auto& child : object.children()) {
        if (!child->activeSelf() || child->isDestroyed()) continue;
        Rect childRect;
        if (const RectTransform* rt = liveComponent<RectTransform>(*child)) {
            // Sync first: the child's rect and, further down, its local matrix are read after it.
            rt->SyncWith(rect);
            childRect = rt->RectIn(rect);
        } else {
            // Without a live RectTransform the child takes the parent's rect, restated in its own
            // space. For a parent rect from (0, 0) to (100, 50) and a child at (10, 5) this is
            // (-10, -5) to (90, 45); the child's matrix adds the offset back.
            const glm::vec2 offset(child->transform().localPosition());
            childRect = {rect.min - offset, rect.max - offset};
        }
        visit(*child, childRect, toPixels * child->transform().localMatrix(), alpha, order, out);
    }
}

void UiSystem::emit(const SceneObject& object, const Rect& rect, const glm::mat4& toPixels, float alpha,
                    int order, std::vector<UiDrawItem>& out) {
    const Image* image = liveComponent<Image>(object);
    const Text* text = liveComponent<Text>(object);
    if (!image && !text) return;
    UiDrawItem item;
    item.object = &object;
    // Corners run around the rect from top-left to top-right, bottom-right and bottom-left;
    // insideQuad needs them in order around the edge.
    item.corners = {project(toPixels, {rect.min.x, rect.max.y}), project(toPixels, rect.max),
                    project(toPixels, {rect.max.x, rect.min.y}), project(toPixels, rect.min)};
    item.bounds = {item.corners[0], item.corners[0]};
    for (const glm::vec2& c : item.corners) {
        item.bounds.min = glm::min(item.bounds.min, c);
        item.bounds.max = glm::max(item.bounds.max, c);
    }
    item.alpha = alpha;
    // The length of the matrix's x axis is the pixels per local unit, and rotation does not change
    // it.
    item.pixelScale = glm::length(glm::vec2(toPixels[0]));
    item.canvasOrder = order;
    if (image) {
        item.kind = UiDrawItem::Kind::image;
        item.image = image;
        glm::vec4 colour = image->color;
        if (const Button* button = liveComponent<Button>(object)) {
            colour *= button->tint();
            // Dragging off a held button clears the pressed look, and dragging back restores it.
            item.pressed = button->pointerDown() && button->hovered() && button->IsInteractable();
        }
        item.colour = {glm::vec3(colour), colour.a * alpha};
        out.push_back(item);
    }
    if (text) {
        // The item is reused for the text, which follows the image in the list and so is tested
        // first by hitAt.
        item.kind = UiDrawItem::Kind::text;
        item.image = nullptr;
        item.text = text;
        item.colour = {glm::vec3(text->color), text->color.a * alpha};
        out.push_back(item);
    }
}

// Rebuilds the list on each call, so a hit reflects the present state of the tree. The result
// points into hitList_ and is valid only until the next call.
const UiDrawItem* UiSystem::hitAt(glm::vec2 pixel) {
    CollectDrawList(hitList_);
    for (auto it = hitList_.rbegin(); it != hitList_.rend(); ++it) {
        if (!isRaycastTarget(*it) || !GroupsBlockRaycasts(*it->object)) continue;
        if (insideQuad(it->corners, pixel)) return &*it;
    }
    return nullptr;
}

Button* UiSystem::ButtonAt(glm::vec2 pixel) {
    const UiDrawItem* hit = hitAt(pixel);
    if (!hit) return nullptr;
    // Climbing from the hit object lets a tap on a label count for the button around it. A button
    // that is not interactable is still returned, so callers must check that themselves.
    for (const SceneObject* o = hit->object; o; o = o->parent())
        if (Button* b = o->GetComponent<Button>(); b && b->isLive()) return b;
    return nullptr;
}

bool UiSystem::IsOverUi(glm::vec2 pixel) { return hitAt(pixel) != nullptr; }

// Finds the world's UI system, or makes it on first use.
UiSystem& UiOf(World& world) {
    if (UiSystem* ui = world.system<UiSystem>()) return *ui;
    // Made first: the layout reads the display from inside the frame's system pass, where adding a
    // system would disturb the pass.
    DisplayOf(world);
    return world.AddSystem<UiSystem>(world);
}

} // namespace engine
