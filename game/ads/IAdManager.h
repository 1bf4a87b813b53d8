#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/text_codec.h"

#include <cstdint>
#include <string>

class LeftTopBannerScript;
class RightTopBannerScript;
class CenterTopBannerScript;
class BigBanner;
class InterstitialAdWrapper;
class PrimaryInterstitial;
class PrimaryInterstitialNoMed;
class PrimaryRewardedAd;
class IVideoAds;

// The one entry point through which the game shows ads. It drives the primary network (banners,
// interstitials, rewarded ads) and the video network through the components below, keeps the three
// top banners from showing together, falls back to the video network when the primary one has
// nothing loaded, and relays every completed rewarded ad to OnRewardedAdCompleteEvent. Callers are
// told nothing else: a rewarded ad's reward comes through the event, or not at all.
class IAdManager : public engine::Component {
  public:
    // The corner of the medium-rectangle banner.
    enum class BigBannerEnum : std::int32_t { LeftBottom = 0, RightBottom = 1, LeftTop = 2, RightTop = 3 };

    // The live facade, null while there is none; a facade created later takes over.
    static IAdManager* Instance;

    // Set on the scene object; the facade never makes or replaces them.
    engine::Ref<LeftTopBannerScript> leftTopBannerScript;
    engine::Ref<RightTopBannerScript> rightTopBannerScript;
    engine::Ref<CenterTopBannerScript> centerTopBannerScript;
    engine::Ref<BigBanner> bigBannerScript;
    engine::Ref<PrimaryInterstitial> primaryInterstitial;
    engine::Ref<PrimaryInterstitialNoMed> primaryInterstitialNoMediation;
    engine::Ref<PrimaryRewardedAd> primaryRewardedScript;
    engine::Ref<IVideoAds> videoAdScript;

    // Raised once per completed rewarded ad, from either network, whoever asked for it. Screens that
    // grant rewards add their handler while they are active.
    static engine::Event<> OnRewardedAdCompleteEvent;

    void OnCreated() override;
    void OnStart() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

    void ShowPrimaryInterstitial();
    void ShowPrimaryInterstitialNoMediation();
    void ShowPrimaryRewardedAd();
    void LoadPrimaryInter();

    void ShowLeftTopBanner();
    void ShowRightTopBanner();
    void ShowLeftAndRightBanners();
    void ShowCenterTopBanner();
    void HideCenterTopBanner();
    void ShowBigBanner(BigBannerEnum settings);
    void HideBigBanner();
    void DestoryAllBanners();
    void DestoryLeftAndRightBanners();
    void DestroyBigBanner();
    void DestroyCenterBannerOnly();
    void DestroyLeftBannerOnly();
    void DestroyRightBannerOnly();

    void RewardedAdDone();

  private:
    bool networkReachable();
    void showInterstitialThrough(InterstitialAdWrapper* wrapper, const char* field);
    std::string tryInterstitial(InterstitialAdWrapper* wrapper, const char* field);
    std::string tryRewardedAd();
};

template <>
struct engine::EnumNames<IAdManager::BigBannerEnum> {
    static constexpr EnumName kValues[] = {
        {"LeftBottom", 0}, {"RightBottom", 1}, {"LeftTop", 2}, {"RightTop", 3}};
};
