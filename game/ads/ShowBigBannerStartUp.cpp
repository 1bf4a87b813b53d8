/*
 * Puts a delay in front of the big banner: activation only schedules the call, and the ad manager
 * is looked up when that call runs.
 */
#include "game/ads/ShowBigBannerStartUp.h"

#include "engine/core/registry.h"
#include "game/ads/IAdManager.h"

// The method is named by a string, so renaming ShowBanner means changing this text and the Op
// entry below.
void ShowBigBannerStartUp::OnActivated() { Invoke("ShowBanner", 5); }

void ShowBigBannerStartUp::OnDeactivated() {
    if (IAdManager::Instance) IAdManager::Instance->HideBigBanner();
}

void ShowBigBannerStartUp::ShowBanner() {
    if (IAdManager::Instance) IAdManager::Instance->ShowBigBanner(IAdManager::BigBannerEnum::LeftBottom);
}

namespace {
const auto registered = engine::Reflect<ShowBigBannerStartUp>("ShowBigBannerStartUp")
                            .Op("ShowBanner", &ShowBigBannerStartUp::ShowBanner);
}
