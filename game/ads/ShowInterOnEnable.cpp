/*
 * Asks the shared ad manager for its primary interstitial on activation, and skips it when no
 * manager exists.
 */
#include "game/ads/ShowInterOnEnable.h"

#include "engine/core/registry.h"
#include "game/ads/IAdManager.h"

void ShowInterOnEnable::OnActivated() {
    if (IAdManager::Instance) IAdManager::Instance->ShowPrimaryInterstitial();
}

namespace {
const auto registered = engine::Reflect<ShowInterOnEnable>("ShowInterOnEnable");
}
