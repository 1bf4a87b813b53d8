// A small scene under a test-only name holding what a start-up scene will hold for ads: the ad
// manager's object with its eight components, a rewarded-ad panel with its money text, and an
// object that asks for the medium rectangle 5 seconds after it appears.
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/ads/ShowBigBannerStartUp.h"
#include "game/ads/VideoRewarded_Ad.h"
#include "game/scenes/startup/ad_manager_object.h"

namespace {

void buildRewardPanel(engine::World& world) {
    engine::SceneObject* panel = world.CreateObject("RewardPanel");
    auto* offer = panel->AddComponent<VideoRewarded_Ad>();
    offer->Rewardearinig = world.CreateObject("Total", panel)->AddComponent<engine::Text>();
    panel->SetActive(false);
}

const bool registered = [] {
    engine::SceneCatalog::Register("AdsTestScene", [](engine::World& world) {
        ad_manager_object::BuildOnce(world); // it survives loads: one is enough
        buildRewardPanel(world);
        world.CreateObject("Splash")->AddComponent<ShowBigBannerStartUp>();
    });
    return true;
}();

} // namespace
