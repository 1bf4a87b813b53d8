#pragma once

#include "engine/core/component.h"

namespace engine {
class World;
} // namespace engine

// One pausing dialog at a time. The pausing dialogs (pause, fuel, time over, drowned, repair, mission
// failed and the two result dialogs) each stop or slow the world and take the whole screen; opening a
// second one on top of the first would let its buttons set the time running again under the first, or
// lay two texts over each other.
// What every pausing dialog is, so that the rules below, and the gameplay controllers that wait for a
// dialog to close, know one without knowing the dialogs themselves.
class PausingDialog : public engine::Component {};

namespace ModalDialogs {

// Whether any pausing dialog is open in the world.
bool AnyOpen(const engine::World& world);
// Whether a pausing dialog other than `dialog` is open.
bool AnotherOpen(const engine::Component& dialog);
// Called first thing when a pausing dialog is activated: when another one is already open the dialog
// closes again at once and the caller does nothing more. Returns whether it was refused.
bool RefusedOpening(engine::Component& dialog);

} // namespace ModalDialogs
