#include "game/transport/BoatMap.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"

void BoatMap::OnStart() { engine::MiniMapOf(world()).SetCentre(&transform()); }

void BoatMap::OnDeactivated() {
    engine::MiniMapSystem& map = engine::MiniMapOf(world());
    if (map.centre() == &transform()) map.SetCentre(nullptr);
}

namespace {
const auto registered = engine::Reflect<BoatMap>("BoatMap");
} // namespace
