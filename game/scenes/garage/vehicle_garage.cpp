#include "game/scenes/garage/vehicle_garage.h"

#include "engine/core/scene_object.h"
#include "game/scenes/ui_kit.h"

namespace vehicle_garage {

// Plain panels until the garages' own screens are built.
void BuildMenuGarage(engine::SceneObject& canvas) {
    ui_kit::Dialog(&canvas, kMenuGarage, {1100, 640})->SetActive(false);
}

void BuildInLevelGarage(engine::SceneObject& canvas) {
    ui_kit::Dialog(&canvas, kInLevelGarage, {1100, 640})->SetActive(false);
}

} // namespace vehicle_garage
