#include "game/transport/BoatMap.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"

void BoatMap::OnStart() {
    engine::MiniMapSystem& map = engine::MiniMapOf(world());
    if (engine::Transform* player = map.player(); player && player != &transform())
        before_ = &player->sceneObject();
    map.SetPlayer(&transform());
}

void BoatMap::OnDeactivated() {
    engine::MiniMapSystem& map = engine::MiniMapOf(world());
    if (map.player() != &transform()) return;
    map.SetPlayer(before_ && !before_->isDestroyed() ? &before_->transform() : nullptr);
}

namespace {
const auto registered = engine::Reflect<BoatMap>("BoatMap");
} // namespace
