/*
 * Ties the big banner to this component's activation by asking the shared ad manager to show or
 * hide it; without a manager both calls do nothing.
 */
#include "game/ads/ShowBigBanner.h"

#include "engine/core/registry.h"
#include "game/ads/IAdManager.h"

void ShowBigBanner::OnActivated() {
    if (IAdManager::Instance) IAdManager::Instance->ShowBigBanner(IAdManager::BigBannerEnum::LeftBottom);
}

void ShowBigBanner::OnDeactivated() {
    if (IAdManager::Instance) IAdManager::Instance->HideBigBanner();
}

namespace {
const auto registered = engine::Reflect<ShowBigBanner>("ShowBigBanner");
}
