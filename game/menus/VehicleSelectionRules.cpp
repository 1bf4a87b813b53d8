/*
 * Works out how many ads a car costs and words the counter label, and writes to labels and objects
 * only through references that are set, so a garage may leave widgets unassigned.
 */
#include "game/menus/VehicleSelectionRules.h"

namespace VehicleSelectionRules {

int AdsNeeded(int car) {
    if (car <= 2) return 2;
    if (car <= 5) return 3;
    return 4;
}

std::string CounterText(int watched, int needed) {
    return std::to_string(watched) + " of " + std::to_string(needed);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace VehicleSelectionRules
