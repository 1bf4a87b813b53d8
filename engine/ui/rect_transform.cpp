/*
 * Computes UI rectangles from anchors and pivots, and keeps an element's anchored position in step
 * with its Transform. A rectangle is found by walking up the parents until a topmost canvas
 * supplies one, or an empty one where the parents run out. Sync compares the Transform's version
 * with the one it last saw, to tell an outside move from a change of layout.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

bool hasCanvasAbove(const SceneObject& object) {
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}

Rect parentRectOf(const SceneObject& object) {
    return object.parent() ? LayoutRectOf(*object.parent()) : Rect{};
}

} // namespace

Rect LayoutRectOf(const SceneObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !hasCanvasAbove(object))
        return canvas->rect();
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->rect();
    // A plain object inside the UI fills its parent.
    const Rect parent = parentRectOf(object);
    // Children measure from this object's own origin: a parent span of -50 to 50 with the object
    // at 10 becomes -60 to 40.
    const glm::vec2 offset(object.transform().localPosition());
    return {parent.min - offset, parent.max - offset};
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const glm::vec2 size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

Rect RectTransform::rect() const { return RectIn(parentRectOf(sceneObject())); }

glm::vec2 RectTransform::offsetIn(const Rect& parentRect) const {
    const glm::vec2 anchorPoint = glm::mix(anchorMin, anchorMax, pivot);
    return parentRect.min + parentRect.size() * anchorPoint;
}

void RectTransform::Sync() const { SyncWith(parentRectOf(sceneObject())); }

void RectTransform::SyncWith(const Rect& parentRect) const {
    Transform& t = transform();
    const glm::vec3 local = t.localPosition();
    const glm::vec2 offset = offsetIn(parentRect);
    if (t.version() != syncedVersion_) {
        // Moved through the Transform: that position was meant against the layout of the last sync.
        anchored_ = glm::vec2(local) - syncedOffset_;
        if (offset == syncedOffset_) {
            syncedVersion_ = t.version();
            return;
        }
    }
    // With a last offset of 40, a Transform moved to 70 means 30 anchored; if the offset is now
    // 60, it goes to 90.
    const glm::vec2 wanted = anchored_ + offset;
    if (glm::vec2(local) != wanted) t.setLocalPosition(glm::vec3(wanted, local.z));
    syncedOffset_ = offset;
    // Read after the write above, so that this sync's own move is not taken for an outside one
    // next time.
    syncedVersion_ = t.version();
}

glm::vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    Sync();
    anchored_ = position;
    Transform& t = transform();
    const glm::vec2 wanted = position + syncedOffset_;
    if (glm::vec2(t.localPosition()) != wanted) t.setLocalPosition(glm::vec3(wanted, t.localPosition().z));
    syncedVersion_ = t.version();
}

void RectTransform::SetSize(glm::vec2 size) {
    // Anchors 0 and 1 in a parent 200 wide already give 200, so a size of 150 needs -50; a later
    // parent resize still changes the size.
    sizeDelta = size - parentRectOf(sceneObject()).size() * (anchorMax - anchorMin);
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
    // The anchors must be set by now, since this call syncs against them.
    setAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    sizeDelta = size;
    setAnchoredPosition(position);
}

} // namespace engine
