/*
 * Tells whether a pausing dialog is open by walking the world's objects, and turns away a dialog
 * that opens while another is up. A dialog calls RefusedOpening first in OnActivated and stops if
 * it returns true, so the one already open stays.
 */
#include "game/dialogs/ModalDialogs.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/dialogs/Drowned_Dialog.h"
#include "game/dialogs/FuelDialog_Script.h"
#include "game/dialogs/GamePaused_Dialog.h"
#include "game/dialogs/MissionCompleted_Dialog.h"
#include "game/dialogs/MissionCompleted_Dialog_2.h"
#include "game/dialogs/MissionFailed_Dialog.h"
#include "game/dialogs/Repair_Dialog.h"
#include "game/dialogs/TimeOver_Dialog.h"

namespace ModalDialogs {
namespace {

template <class... Dialogs>
bool carriesOneOf(const engine::SceneObject& object) {
    return ((object.GetComponent<Dialogs>() != nullptr) || ...);
}

// The list is kept by hand: a pausing dialog missing from it would not count as open and so would
// not block the others.
bool isPausingDialog(const engine::SceneObject& object) {
    return carriesOneOf<GamePaused_Dialog, FuelDialog_Script, TimeOver_Dialog, Drowned_Dialog, Repair_Dialog,
                        MissionFailed_Dialog, MissionCompleted_Dialog, MissionCompleted_Dialog_2>(object);
}

bool openExcept(const engine::World& world, const engine::SceneObject* except) {
    bool open = false;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (!open && &object != except && object.activeInHierarchy() && isPausingDialog(object)) open = true;
    });
    return open;
}

} // namespace

bool AnyOpen(const engine::World& world) { return openExcept(world, nullptr); }

bool AnotherOpen(const engine::Component& dialog) {
    // The asking dialog's own object is already active when it asks; without leaving it out, every
    // listed dialog would refuse itself.
    return openExcept(dialog.world(), &dialog.sceneObject());
}

bool RefusedOpening(engine::Component& dialog) {
    if (!AnotherOpen(dialog)) return false;
    dialog.sceneObject().SetActive(false);
    return true;
}

} // namespace ModalDialogs
