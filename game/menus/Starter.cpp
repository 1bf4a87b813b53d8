/*
 * Schedules two delayed calls at start, one to change the scene and one to ask for banners.
 */
#include "game/menus/Starter.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/ads/IAdManager.h"

void Starter::OnStart() {
    // Both strings match Op names registered below; rename them together.
    Invoke("LoadScene", 1.0f);
    Invoke("ShowLeftAndRightBannerAds", 5.0f);
}

void Starter::LoadScene() { world().LoadScene(sceneName, engine::LoadPath::loader); }

void Starter::ShowLeftAndRightBannerAds() {
    // With no ad manager the request is dropped, not tried again.
    if (IAdManager::Instance) IAdManager::Instance->ShowLeftAndRightBanners();
}

namespace {
const auto registered = engine::Reflect<Starter>("Starter")
                            .Field("sceneName", &Starter::sceneName)
                            .Op("LoadScene", &Starter::LoadScene)
                            .Op("ShowLeftAndRightBannerAds", &Starter::ShowLeftAndRightBannerAds);
} // namespace
