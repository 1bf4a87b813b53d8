/*
 * Prepares the traffic spawner on activation: switches it by the city's visibility, then hands it
 * the positions to keep free.
 */
#include "game/parking/TrafficSwitch.h"

#include "engine/core/scene_object.h"
#include "engine/traffic/traffic_spawner.h"
#include "game/transport/Mission_Path.h"

void TrafficSwitch::OnActivated() {
    if (!spawner) return;
    spawner->setEnabled(city && city->activeInHierarchy());
    keepClearOfTheLevel();
}

void TrafficSwitch::keepClearOfTheLevel() {
    // Emptied first, since OnActivated can run again with another level shown and old positions
    // would pile up.
    spawner->keepClear.clear();
    for (const auto& level : levels) {
        if (!level || !level->activeInHierarchy()) continue;
        if (engine::SceneObject* bay = level->FindChild("Bay"))
            spawner->keepClear.push_back(bay->transform().position());
        engine::SceneObject* path = level->FindChild("Path");
        if (auto* checkpoints = path ? path->GetComponent<Mission_Path>() : nullptr)
            for (const auto& point : checkpoints->wayPoints)
                if (point) spawner->keepClear.push_back(point->transform().position());
    }
}
