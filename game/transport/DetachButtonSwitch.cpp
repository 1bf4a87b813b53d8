/*
 * Holds the button's state against the current mission type on each update, so a change of mission
 * shows or hides it without any call to this component.
 */
#include "game/transport/DetachButtonSwitch.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/state/Game_Manager.h"

void DetachButtonSwitch::OnUpdate() {
    if (!button) return;
    const bool towing = Game_Manager::Instance()->missionType == "TruckTransport";
    if (button->activeSelf() != towing) button->SetActive(towing);
}

namespace {
const auto registered =
    engine::Reflect<DetachButtonSwitch>("DetachButtonSwitch").Field("button", &DetachButtonSwitch::button);
} // namespace
