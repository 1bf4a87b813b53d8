/*
 * Assembles one object from the ad facade and the components it works with, storing each component
 * in its field of the facade as it is added. The facade must come first, because the later lines
 * write into it. A facade that is already set in IAdManager::Instance ends the call at once, so
 * calling again is harmless.
 */
#include "game/scenes/startup/ad_manager_object.h"

#include "engine/core/world.h"
#include "game/ads/BigBanner.h"
#include "game/ads/CenterTopBannerScript.h"
#include "game/ads/IAdManager.h"
#include "game/ads/IVideoAds.h"
#include "game/ads/LeftTopBannerScript.h"
#include "game/ads/PrimaryInterstitial.h"
#include "game/ads/PrimaryInterstitialNoMed.h"
#include "game/ads/PrimaryRewardedAd.h"
#include "game/ads/RightTopBannerScript.h"

namespace ad_manager_object {

void BuildOnce(engine::World& world) {
    // The test is on the facade, not on an object's name.
    if (IAdManager::Instance) return;
    engine::SceneObject* object = world.CreateObject(kName);
    auto* manager = object->AddComponent<IAdManager>();
    manager->leftTopBannerScript = object->AddComponent<LeftTopBannerScript>();
    manager->rightTopBannerScript = object->AddComponent<RightTopBannerScript>();
    manager->centerTopBannerScript = object->AddComponent<CenterTopBannerScript>();
    manager->bigBannerScript = object->AddComponent<BigBanner>();
    manager->primaryInterstitial = object->AddComponent<PrimaryInterstitial>();
    manager->primaryInterstitialNoMediation = object->AddComponent<PrimaryInterstitialNoMed>();
    manager->primaryRewardedScript = object->AddComponent<PrimaryRewardedAd>();
    manager->videoAdScript = object->AddComponent<IVideoAds>();
}

} // namespace ad_manager_object
