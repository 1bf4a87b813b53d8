/*
 * When its object is switched off during play, turns on the mini-map marker of each live bay that
 * has one. The bay is found by scanning the world's objects, so no reference to it has to be set
 * up.
 */
#include "game/parking/LastPointIcon.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "game/parking/CarParking_Point_2.h"

void LastPointIcon::OnDeactivated() {
    if (sceneObject().isDestroyed()) return; // the scene is going, not the checkpoint
    world().ForEachObject([](engine::SceneObject& o) {
        auto* bay = o.GetComponent<CarParking_Point_2>();
        auto* marker = o.GetComponent<engine::MiniMapMarker>();
        if (bay && bay->isLive() && marker) marker->setEnabled(true);
    });
}

namespace {
const auto registered = engine::Reflect<LastPointIcon>("LastPointIcon");
} // namespace
