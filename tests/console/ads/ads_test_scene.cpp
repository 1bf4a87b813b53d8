// A small scene under a test-only name holding what a start-up scene will hold for ads: the ad
// manager's object with its eight components, a rewarded-ad panel with its money text, and an
// object that asks for the medium rectangle 5 seconds after it appears.
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/ads/BigBanner.h"
#include "game/ads/CenterTopBannerScript.h"
#include "game/ads/IAdManager.h"
#include "game/ads/IVideoAds.h"
#include "game/ads/LeftTopBannerScript.h"
#include "game/ads/PrimaryInterstitial.h"
#include "game/ads/PrimaryInterstitialNoMed.h"
#include "game/ads/PrimaryRewardedAd.h"
#include "game/ads/RightTopBannerScript.h"
#include "game/ads/ShowBigBannerStartUp.h"
#include "game/ads/VideoRewarded_Ad.h"

namespace {

void buildAdManager(engine::World& world) {
    engine::SceneObject* object = world.CreateObject("AdManager");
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

void buildRewardPanel(engine::World& world) {
    engine::SceneObject* panel = world.CreateObject("RewardPanel");
    auto* offer = panel->AddComponent<VideoRewarded_Ad>();
    offer->Rewardearinig = world.CreateObject("Total", panel)->AddComponent<engine::Text>();
    panel->SetActive(false);
}

const bool registered = [] {
    engine::SceneCatalog::Register("AdsTestScene", [](engine::World& world) {
        if (!IAdManager::Instance) buildAdManager(world); // it survives loads: one is enough
        buildRewardPanel(world);
        world.CreateObject("Splash")->AddComponent<ShowBigBannerStartUp>();
    });
    return true;
}();

} // namespace
