#include "engine/ui/pointer.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace engine {
namespace {

const Canvas* rootCanvasOf(const SceneObject& object) {
    const Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

// The layout pass keeps UI transforms in step with their rectangles once a frame; a pointer can come
// between, after the game moved or resized something.
void syncChain(const SceneObject& object) {
    if (const SceneObject* parent = object.parent()) syncChain(*parent);
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) rt->Sync();
}

} // namespace

bool ScreenPointToLocalPointInRectangle(const SceneObject& object, glm::vec2 pixel, glm::vec2& local) {
    const Canvas* canvas = rootCanvasOf(object);
    if (!canvas) return false;
    syncChain(object);
    // Below a canvas, world positions are screen pixels with y up.
    const glm::vec3 screen(pixel.x, canvas->pixelSize().y - pixel.y, 0.0f);
    const glm::vec3 point = object.transform().InverseTransformPoint(screen);
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
    local = glm::vec2(point);
    return true;
}

} // namespace engine
