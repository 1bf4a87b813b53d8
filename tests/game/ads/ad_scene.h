#pragma once

#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "game/ads/BigBanner.h"
#include "game/ads/CenterTopBannerScript.h"
#include "game/ads/IAdManager.h"
#include "game/ads/IVideoAds.h"
#include "game/ads/LeftTopBannerScript.h"
#include "game/ads/PrimaryInterstitial.h"
#include "game/ads/PrimaryInterstitialNoMed.h"
#include "game/ads/PrimaryRewardedAd.h"
#include "game/ads/RightTopBannerScript.h"
#include "tests/support/game_frame.h"

#include <memory>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// The ad manager's object as a start-up scene builds it, the facade and the eight components it
// drives, in a world run at 30 frames a second.
struct AdScene {
    engine::LogCapture log;
    std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;
    engine::AdNetworks& ads = engine::AdNetworksOf(world);
    engine::Platform& platform = engine::PlatformOf(world);
    engine::SceneObject* object = nullptr;
    IAdManager* manager = nullptr;
    LeftTopBannerScript* left = nullptr;
    RightTopBannerScript* right = nullptr;
    CenterTopBannerScript* centre = nullptr;
    BigBanner* big = nullptr;
    PrimaryInterstitial* interstitial = nullptr;
    PrimaryInterstitialNoMed* interstitialNoMed = nullptr;
    PrimaryRewardedAd* rewarded = nullptr;
    IVideoAds* video = nullptr;

    AdScene() {
        world.setPrefs(prefs.get());
        engine::World::BuildScope scope(world);
        object = world.CreateObject("AdManager");
        manager = object->AddComponent<IAdManager>();
        left = object->AddComponent<LeftTopBannerScript>();
        right = object->AddComponent<RightTopBannerScript>();
        centre = object->AddComponent<CenterTopBannerScript>();
        big = object->AddComponent<BigBanner>();
        interstitial = object->AddComponent<PrimaryInterstitial>();
        interstitialNoMed = object->AddComponent<PrimaryInterstitialNoMed>();
        rewarded = object->AddComponent<PrimaryRewardedAd>();
        video = object->AddComponent<IVideoAds>();
        manager->leftTopBannerScript = left;
        manager->rightTopBannerScript = right;
        manager->centerTopBannerScript = centre;
        manager->bigBannerScript = big;
        manager->primaryInterstitial = interstitial;
        manager->primaryInterstitialNoMediation = interstitialNoMed;
        manager->primaryRewardedScript = rewarded;
        manager->videoAdScript = video;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    void seconds(double s) { frames(FramesIn(s)); }

    // Every ad loaded: both networks' requests are out (the rewarded one 7 s after start) and filled.
    void settle() { seconds(9); }

    long networkCalls() const { return ads.primary().callCount() + ads.video().callCount(); }

    // The log lines written since the last call, as "level text".
    Lines newLines() {
        Lines lines;
        const auto& all = log.lines();
        for (; seen_ < all.size(); ++seen_)
            lines.push_back(std::string(engine::LogLevelName(all[seen_].level)) + " " + all[seen_].text);
        return lines;
    }

  private:
    std::size_t seen_ = 0;
};

// A screen that grants rewards: subscribed to the ad manager's event while it is active.
class RewardScreen : public engine::Component {
  public:
    int paid = 0;
    void OnActivated() override { IAdManager::OnRewardedAdCompleteEvent.Add(this, &RewardScreen::Pay); }
    void OnDeactivated() override { IAdManager::OnRewardedAdCompleteEvent.Remove(this, &RewardScreen::Pay); }
    void Pay() { ++paid; }
};
