#include "game/parking/TrafficSwitch.h"

#include "engine/core/scene_object.h"
#include "engine/traffic/traffic_spawner.h"

void TrafficSwitch::OnActivated() {
    if (spawner) spawner->setEnabled(city && city->activeInHierarchy());
}
