/*
 * Routes the game's requests for ads to the ad components set on the scene object and reports
 * completed rewarded ads back. Interstitial and rewarded requests pass a network check, then go to
 * the primary network's component; if its ad is not loaded, a new load is asked for and the video
 * network is tried in the same call. Banner requests treat the left, right and centre slots as one
 * group, destroying whatever may not share the top of the screen with the new banner. Both
 * networks' completion events meet in RewardedAdDone, subscribed in OnStart and dropped in
 * OnDeactivated.
 */
#include "game/ads/IAdManager.h"

#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/ads/AdsIDS.h"
#include "game/ads/BigBanner.h"
#include "game/ads/CenterTopBannerScript.h"
#include "game/ads/IVideoAds.h"
#include "game/ads/LeftTopBannerScript.h"
#include "game/ads/PrimaryInterstitial.h"
#include "game/ads/PrimaryInterstitialNoMed.h"
#include "game/ads/PrimaryRewardedAd.h"
#include "game/ads/RightTopBannerScript.h"

IAdManager* IAdManager::Instance = nullptr;
engine::Event<> IAdManager::OnRewardedAdCompleteEvent;

namespace {

// A reference the scene should have set. A missing one is an error in the scene: the operation that
// needs it does nothing and says which one it is.
template <class T>
T* needed(const engine::Ref<T>& ref, const char* field) {
    if (T* target = ref.get()) return target;
    engine::Log::Error(std::string("IAdManager.") + field + " is not set");
    return nullptr;
}

// Handed to the primary network's Initialize as its callback. Only notReady is singled out; an
// adapter in another state is logged as initialized.
void reportAdapters(const engine::InitializationStatus& status) {
    for (const auto& [name, state] : status) {
        if (state == engine::AdapterState::notReady)
            engine::Log::Debug("Adapter: " + name + " not ready.");
        else
            engine::Log::Debug("Adapter: " + name + " is initialized.");
    }
}

} // namespace

void IAdManager::OnCreated() {
    Instance = this;
    // Instance points into this scene object, so the object has to outlive scene loads for callers
    // in later scenes to find the facade.
    world().MarkSurvivesLoads(&sceneObject());
}

// Both completion events are static, so subscribing works whether or not the references to the ad
// components are set.
void IAdManager::OnStart() {
    engine::PrimaryAdNetworkOf(world()).Initialize(reportAdapters);
    engine::VideoAdNetworkOf(world()).Initialize(AdsIDS::videoGameID, AdsIDS::videoAdTesting);
    PrimaryRewardedAd::OnRewardedAdCompleted.Add(this, &IAdManager::RewardedAdDone);
    IVideoAds::OnRewardedAdCompleteEvent.Add(this, &IAdManager::RewardedAdDone);
}

// The subscriptions are made only before the first frame: a facade activated again relays nothing.
void IAdManager::OnDeactivated() {
    // The events are static and outlive this object, so each Add in OnStart needs its matching
    // Remove, with the same receiver and method.
    PrimaryRewardedAd::OnRewardedAdCompleted.Remove(this, &IAdManager::RewardedAdDone);
    IVideoAds::OnRewardedAdCompleteEvent.Remove(this, &IAdManager::RewardedAdDone);
}

void IAdManager::OnDestroyed() {
    // A later facade may have taken Instance over already. If A is created, then B, and A is
    // destroyed, Instance still points to B and must not be cleared.
    if (Instance == this) Instance = nullptr;
}

// Logs the refusal itself, so a caller only has to return. The state is asked for anew on every
// call.
bool IAdManager::networkReachable() {
    if (engine::PlatformOf(world()).isNetworkReachable()) return true;
    engine::Log::Error("Not Connected to Internet");
    return false;
}

// ---- interstitials and rewarded ads ------------------------------------------------------------

void IAdManager::ShowPrimaryInterstitial() {
    showInterstitialThrough(primaryInterstitial.get(), "primaryInterstitial");
}

void IAdManager::ShowPrimaryInterstitialNoMediation() {
    showInterstitialThrough(primaryInterstitialNoMediation.get(), "primaryInterstitialNoMediation");
}

// Shared by both interstitial operations, whose wrappers arrive as pointers to their common base
// class. A null wrapper is let through on purpose of the message: tryInterstitial names it by
// field. An empty result means that nothing went wrong, not that an ad was shown, since neither
// network may have had one ready.
void IAdManager::showInterstitialThrough(InterstitialAdWrapper* wrapper, const char* field) {
    if (!networkReachable()) return;
    if (const std::string failure = tryInterstitial(wrapper, field); !failure.empty())
        engine::Log::Debug("Exception    " + failure);
}

// Shows the wrapper's interstitial, or asks it for a new one and shows the video network's instead.
// Returns what went wrong, if anything.
std::string IAdManager::tryInterstitial(InterstitialAdWrapper* wrapper, const char* field) {
    if (!wrapper) return std::string("IAdManager.") + field + " is not set";
    // The pointer stays empty until the wrapper's first RequestInterstitial gets past its network
    // check. Returning here means that until then this path neither sends a request nor turns to
    // the video network.
    if (!wrapper->interstitial)
        return wrapper->typeInfo()->name +
               " has no interstitial yet: its first request comes 5 seconds after it starts";
    if (wrapper->interstitial->IsLoaded()) {
        wrapper->ShowPrimaryInterstitial();
        engine::Log::Debug("Primary interstitial shown");
        return {};
    }
    // The request goes out before the video reference is checked, so the primary network gets its
    // next load even when videoAdScript is not set. The ad it brings is for a later call; this one
    // goes on to the video network.
    wrapper->RequestInterstitial();
    IVideoAds* video = videoAdScript.get();
    if (!video) return "IAdManager.videoAdScript is not set";
    // With no video ready either, nothing is shown and the result is still empty, so nothing is
    // logged as a failure.
    if (video->IsReady()) video->ShowInterstitialAd();
    return {};
}

void IAdManager::ShowPrimaryRewardedAd() {
    if (!networkReachable()) return;
    if (const std::string failure = tryRewardedAd(); !failure.empty())
        engine::Log::Debug("Exception    " + failure);
}

// Takes the same steps as tryInterstitial and returns its result in the same way. The difference
// is that rewardedAd is a single object loaded again and again, so asking for a load does not
// replace it. The return value says nothing about a reward, which arrives later through
// RewardedAdDone.
std::string IAdManager::tryRewardedAd() {
    PrimaryRewardedAd* rewarded = primaryRewardedScript.get();
    if (!rewarded) return "IAdManager.primaryRewardedScript is not set";
    if (!rewarded->rewardedAd)
        return "PrimaryRewardedAd has no rewarded ad yet: it makes one before its first frame";
    if (rewarded->rewardedAd->IsLoaded()) {
        rewarded->ShowRewardedAd();
        return {};
    }
    rewarded->RequestRewardBasedVideo();
    IVideoAds* video = videoAdScript.get();
    if (!video) return "IAdManager.videoAdScript is not set";
    if (video->IsReady()) video->ShowRewardedVideo();
    return {};
}

void IAdManager::LoadPrimaryInter() {
    // Loads without showing, for the mediated wrapper only. The network check is left to
    // RequestInterstitial, which makes its own.
    if (auto* wrapper = needed(primaryInterstitial, "primaryInterstitial")) wrapper->RequestInterstitial();
}

// Lets the game subscribe to one event whichever network played the ad. Neither the network nor
// the kind or amount of the reward is passed on.
void IAdManager::RewardedAdDone() {
    engine::Log::Debug("Rewarded Ad Completed");
    if (OnRewardedAdCompleteEvent.count() > 0) OnRewardedAdCompleteEvent.Raise();
}

// ---- banners -----------------------------------------------------------------------------------

void IAdManager::ShowLeftTopBanner() {
    // All three references are fetched before a banner is touched, so one missing slot leaves the
    // others as they were. Fetching them in separate statements also gets every missing one
    // logged, not just the first.
    auto* left = needed(leftTopBannerScript, "leftTopBannerScript");
    auto* right = needed(rightTopBannerScript, "rightTopBannerScript");
    auto* centre = needed(centerTopBannerScript, "centerTopBannerScript");
    if (!left || !right || !centre) return;
    // A set flag means that the left banner has loaded, so there is nothing to ask for. While its
    // load is still under way the flag is false, but the slot already holds a view and
    // ShowLeftTopBanner sends no second request.
    if (!left->isLeftBannerLoaded) left->ShowLeftTopBanner();
    right->DestroyBanner();
    centre->DestroyBanner();
}

// The mirror image of ShowLeftTopBanner: the right slot is filled, the left and centre slots are
// emptied, and all three references are required.
void IAdManager::ShowRightTopBanner() {
    auto* left = needed(leftTopBannerScript, "leftTopBannerScript");
    auto* right = needed(rightTopBannerScript, "rightTopBannerScript");
    auto* centre = needed(centerTopBannerScript, "centerTopBannerScript");
    if (!left || !right || !centre) return;
    if (!right->isRightBannerLoaded) right->ShowRightopBanner();
    left->DestroyBanner();
    centre->DestroyBanner();
}

// The two corner banners may stand side by side; only the centre one conflicts with them, so it
// alone is destroyed.
void IAdManager::ShowLeftAndRightBanners() {
    auto* left = needed(leftTopBannerScript, "leftTopBannerScript");
    auto* right = needed(rightTopBannerScript, "rightTopBannerScript");
    auto* centre = needed(centerTopBannerScript, "centerTopBannerScript");
    if (!left || !right || !centre) return;
    if (!right->isRightBannerLoaded) right->ShowRightopBanner();
    if (!left->isLeftBannerLoaded) left->ShowLeftTopBanner();
    centre->DestroyBanner();
}

// Needs only the centre reference. The corner slots are checked one by one further down, so a
// missing corner is logged but does not keep the centre banner from showing, unlike in the corner
// operations.
void IAdManager::ShowCenterTopBanner() {
    auto* centre = needed(centerTopBannerScript, "centerTopBannerScript");
    if (!centre) return;
    // This flag does not mean what the left slot's does: it marks a failed last load, so the test
    // holds back a show after a failure, not a repeated one. The corner banners are destroyed in
    // either case.
    if (!centre->isCenterBannerLoaded) centre->ShowCenteropBanner();
    DestoryLeftAndRightBanners();
}

void IAdManager::HideCenterTopBanner() {
    if (auto* centre = needed(centerTopBannerScript, "centerTopBannerScript")) centre->HideBanner();
}

// The big banner is not part of the top group: showing it leaves the three top slots alone, and
// showing one of them leaves it alone.
void IAdManager::ShowBigBanner(BigBannerEnum settings) {
    if (auto* big = needed(bigBannerScript, "bigBannerScript")) big->ShowBigBanner(settings);
}

void IAdManager::HideBigBanner() {
    if (auto* big = needed(bigBannerScript, "bigBannerScript")) big->HideBanner();
}

// Covers the three top slots only. The big banner stays until HideBigBanner or DestroyBigBanner is
// called.
void IAdManager::DestoryAllBanners() {
    DestoryLeftAndRightBanners();
    DestroyCenterBannerOnly();
}

// Each call checks its own reference, so a missing left slot is logged and the right banner is
// still destroyed.
void IAdManager::DestoryLeftAndRightBanners() {
    DestroyLeftBannerOnly();
    DestroyRightBannerOnly();
}

void IAdManager::DestroyBigBanner() {
    if (auto* big = needed(bigBannerScript, "bigBannerScript")) big->DestroyBanner();
}

void IAdManager::DestroyCenterBannerOnly() {
    if (auto* centre = needed(centerTopBannerScript, "centerTopBannerScript")) centre->DestroyBanner();
}

void IAdManager::DestroyLeftBannerOnly() {
    if (auto* left = needed(leftTopBannerScript, "leftTopBannerScript")) left->DestroyBanner();
}

void IAdManager::DestroyRightBannerOnly() {
    if (auto* right = needed(rightTopBannerScript, "rightTopBannerScript")) right->DestroyBanner();
}

namespace {
// Initialising this constant performs the registration; its value is not read here. The names are
// plain strings that do not follow a renamed member, so whatever looks a field or operation up by
// name depends on these exact spellings, "Destory" included.
const auto registered =
    engine::Reflect<IAdManager>("IAdManager")
        .Field("leftTopBannerScript", &IAdManager::leftTopBannerScript)
        .Field("rightTopBannerScript", &IAdManager::rightTopBannerScript)
        .Field("centerTopBannerScript", &IAdManager::centerTopBannerScript)
        .Field("bigBannerScript", &IAdManager::bigBannerScript)
        .Field("primaryInterstitial", &IAdManager::primaryInterstitial)
        .Field("primaryInterstitialNoMediation", &IAdManager::primaryInterstitialNoMediation)
        .Field("primaryRewardedScript", &IAdManager::primaryRewardedScript)
        .Field("videoAdScript", &IAdManager::videoAdScript)
        .Op("ShowPrimaryInterstitial", &IAdManager::ShowPrimaryInterstitial)
        .Op("ShowPrimaryInterstitialNoMediation", &IAdManager::ShowPrimaryInterstitialNoMediation)
        .Op("ShowPrimaryRewardedAd", &IAdManager::ShowPrimaryRewardedAd)
        .Op("LoadPrimaryInter", &IAdManager::LoadPrimaryInter)
        .Op("ShowLeftTopBanner", &IAdManager::ShowLeftTopBanner)
        .Op("ShowRightTopBanner", &IAdManager::ShowRightTopBanner)
        .Op("ShowLeftAndRightBanners", &IAdManager::ShowLeftAndRightBanners)
        .Op("ShowCenterTopBanner", &IAdManager::ShowCenterTopBanner)
        .Op("HideCenterTopBanner", &IAdManager::HideCenterTopBanner)
        .Op("ShowBigBanner", &IAdManager::ShowBigBanner)
        .Op("HideBigBanner", &IAdManager::HideBigBanner)
        .Op("DestoryAllBanners", &IAdManager::DestoryAllBanners)
        .Op("DestoryLeftAndRightBanners", &IAdManager::DestoryLeftAndRightBanners)
        .Op("DestroyBigBanner", &IAdManager::DestroyBigBanner)
        .Op("DestroyCenterBannerOnly", &IAdManager::DestroyCenterBannerOnly)
        .Op("DestroyLeftBannerOnly", &IAdManager::DestroyLeftBannerOnly)
        .Op("DestroyRightBannerOnly", &IAdManager::DestroyRightBannerOnly)
        .Op("RewardedAdDone", &IAdManager::RewardedAdDone);
} // namespace
