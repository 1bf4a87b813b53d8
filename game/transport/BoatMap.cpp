#include "game/transport/BoatMap.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"

void BoatMap::OnStart() {
    started_ = true;
    engine::MiniMapOf(world()).SetCentre(&transform());
}

// A ship put away and shown again takes the map back.
void BoatMap::OnActivated() {
    if (started_) engine::MiniMapOf(world()).SetCentre(&transform());
}

void BoatMap::OnDeactivated() {
    engine::MiniMapSystem& map = engine::MiniMapOf(world());
    if (map.centre() == &transform()) map.SetCentre(nullptr);
}

namespace {
const auto registered = engine::Reflect<BoatMap>("BoatMap");
} // namespace
