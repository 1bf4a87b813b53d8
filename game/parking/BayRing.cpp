/*
 * Mirrors the bay's state onto the ring in the late update, calling SetActive only when the
 * visibility differs and copying the fill only while a car is being timed.
 */
#include "game/parking/BayRing.h"

#include "engine/core/scene_object.h"
#include "engine/render/progress_ring.h"
#include "engine/ui/image.h"
#include "game/parking/CarParking_Point_2.h"

void BayRing::OnLateUpdate() {
    const auto* bay = GetComponent<CarParking_Point_2>();
    if (!ring || !bay) return;
    engine::SceneObject& shown = ring->sceneObject();
    if (shown.activeSelf() != bay->isParking) shown.SetActive(bay->isParking);
    if (bay->isParking && bay->parkingProgress) ring->fill = bay->parkingProgress->clampedFill();
}
