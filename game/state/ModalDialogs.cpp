/*
 * Answers whether a pausing dialog is open by scanning the world's objects on each call, so there
 * is no open-dialog record to keep in step.
 */
#include "game/state/ModalDialogs.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace ModalDialogs {
namespace {

bool isPausingDialog(const engine::SceneObject& object) {
    return object.GetComponent<PausingDialog>() != nullptr;
}

bool openExcept(const engine::World& world, const engine::SceneObject* except) {
    bool open = false;
    world.ForEachObject([&](engine::SceneObject& object) {
        // Once one is found, the open flag skips the remaining checks, as the walk itself runs on.
        // Activity is tested in the hierarchy, so a dialog under an inactive parent does not
        // count.
        if (!open && &object != except && object.activeInHierarchy() && isPausingDialog(object)) open = true;
    });
    return open;
}

} // namespace

bool AnyOpen(const engine::World& world) { return openExcept(world, nullptr); }

bool AnotherOpen(const engine::Component& dialog) {
    // The dialog's own object is excluded because it is already active when it asks.
    return openExcept(dialog.world(), &dialog.sceneObject());
}

bool RefusedOpening(engine::Component& dialog) {
    if (!AnotherOpen(dialog)) return false;
    dialog.sceneObject().SetActive(false);
    return true;
}

} // namespace ModalDialogs
