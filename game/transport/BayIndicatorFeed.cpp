/*
 * Points the on-screen indicator beside it at the live parking bay and hides the indicator's
 * images when there is nothing to point at. The bays are collected once in OnStart; each update
 * then picks the target again.
 */
#include "game/transport/BayIndicatorFeed.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/transport/CarParking_Point.h"
#include "game/transport/OnScreen_Target.h"

void BayIndicatorFeed::OnStart() {
    world().ForEachObject([this](engine::SceneObject& o) {
        if (auto* bay = o.GetComponent<CarParking_Point>()) bays_.emplace_back(bay);
    });
}

void BayIndicatorFeed::OnUpdate() {
    auto* indicator = GetComponent<OnScreen_Target>();
    if (!indicator) return;
    // Cleared every frame so that a bay which is no longer live does not stay the target.
    indicator->target = nullptr;
    for (const auto& bay : bays_)
        if (bay && bay->isLive()) indicator->target = &bay->sceneObject();
    indicator->cam = engine::Camera::main(world());
    const bool shown = indicator->target && indicator->cam;
    if (!indicator->onScreenIndicator) return;
    for (engine::Image* image :
         indicator->onScreenIndicator->sceneObject().GetComponentsInChildren<engine::Image>(true))
        if (image->enabled() != shown) image->setEnabled(shown);
}

namespace {
const auto registered = engine::Reflect<BayIndicatorFeed>("BayIndicatorFeed");
} // namespace
