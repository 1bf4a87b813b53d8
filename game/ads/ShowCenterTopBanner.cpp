/*
 * Ties the top-centre banner to this component's activation through the shared ad manager, and
 * does nothing when there is no manager.
 */
#include "game/ads/ShowCenterTopBanner.h"

#include "engine/core/registry.h"
#include "game/ads/IAdManager.h"

void ShowCenterTopBanner::OnActivated() {
    if (IAdManager::Instance) IAdManager::Instance->ShowCenterTopBanner();
}

void ShowCenterTopBanner::OnDeactivated() {
    if (IAdManager::Instance) IAdManager::Instance->HideCenterTopBanner();
}

namespace {
const auto registered = engine::Reflect<ShowCenterTopBanner>("ShowCenterTopBanner");
}
