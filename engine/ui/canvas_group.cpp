#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"

namespace engine {
namespace {

// Visits the live canvas groups from `object` up, stopping after one that ignores its parents or
// when `visit` returns false.
template <class Visit>
void forEachGroupUp(const SceneObject& object, Visit visit) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (!visit(*group)) return;
        if (group->ignoreParentGroups) return;
    }
}

} // namespace

float EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    forEachGroupUp(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool GroupsAllowInteraction(const SceneObject& object) {
    bool allowed = true;
    forEachGroupUp(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool GroupsBlockRaycasts(const SceneObject& object) {
    bool blocks = true;
    forEachGroupUp(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

} // namespace engine
