/*
 * Gives the game, its tests and the overlay their controls over the shared core. Queries copy
 * state out under the core's mutex; actions such as TapBanner change it there and deliver the
 * resulting call-backs after releasing it. Update is the frame: it leaves a banner page if asked,
 * advances the core, reads the keys and suspends game time while an ad is shown. AdNetworksOf
 * creates the system on first use.
 */
#include "engine/ads/ad_networks.h"

#include "engine/ads/ad_keys.h"
#include "engine/ads/ad_overlay.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace engine {

AdNetworks::AdNetworks(World& world)
    : world_(world), core_(std::make_shared<AdNetworkCore>(PlatformOf(world).reachability())),
      primary_(core_), video_(core_) {
    // Loads started before the first Update are timed from here; with the clock left at zero they
    // would fall due too early.
    core_->now = world.time().realtimeSinceStartup;
}

// Others may still share the core, so it is stopped explicitly instead of relying on its
// destructor.
AdNetworks::~AdNetworks() { core_->Stop(); }

AdSimulationSettings AdNetworks::settings() const {
    std::lock_guard lock(core_->mutex);
    return core_->settings;
}

void AdNetworks::SetSettings(const AdSimulationSettings& settings) {
    {
        std::lock_guard lock(core_->mutex);
        core_->settings = settings;
    }
    // The new settings may name another thread; this sends call-backs already queued along the new
    // route.
    core_->Deliver();
}

void AdNetworks::SetPrimaryFills(bool fills) {
    std::lock_guard lock(core_->mutex);
    core_->settings.primary.fills = fills;
}

void AdNetworks::SetVideoFills(bool fills) {
    std::lock_guard lock(core_->mutex);
    core_->settings.video.fills = fills;
}

void AdNetworks::CompletePendingLoads() { core_->CompletePendingLoads(); }
void AdNetworks::PlayerWatches() { core_->EndShownAd(AdEnding::watched); }
void AdNetworks::PlayerSkips() { core_->EndShownAd(AdEnding::skipped); }
void AdNetworks::PlayerCloses() { core_->EndShownAd(AdEnding::closed); }
void AdNetworks::FailShownAd(const std::string& message) { core_->EndShownAd(AdEnding::failed, message); }
void AdNetworks::WaitUntilDelivered() { core_->WaitUntilDelivered(); }

void AdNetworks::RequestEnding(AdEnding ending) {
    std::lock_guard lock(core_->mutex);
    // With no ad on screen the request is dropped, so it cannot close the next ad.
    if (core_->shown) core_->requestedEnding = ending;
}

bool AdNetworks::TapBanner(BannerSlot slot) {
    {
        std::lock_guard lock(core_->mutex);
        std::shared_ptr<BannerView> tapped;
        // Searches from the end of the list, so of two visible banners in one slot the later entry
        // takes the tap.
        for (auto it = core_->primary.banners.rbegin(); it != core_->primary.banners.rend() && !tapped; ++it)
            if (auto view = it->lock();
                view && view->visibleLocked() && SlotOf(view->size_, view->position_) == slot)
                tapped = view;
        if (!tapped) return false;
        core_->primary.openedBanner = tapped;
        // Capturing the shared pointer keeps the view alive until its handlers have run.
        core_->Post([tapped] { tapped->OnAdOpening.Raise(*tapped, AdEventArgs{}); });
    }
    core_->Deliver();
    return true;
}

void AdNetworks::LeaveBannerPage() {
    {
        std::lock_guard lock(core_->mutex);
        // Taking the pointer out closes the page once; a second call finds nothing and raises no
        // event.
        auto view = std::exchange(core_->primary.openedBanner, {}).lock();
        if (!view || view->destroyed_) return;
        core_->Post([view] { view->OnAdClosed.Raise(*view, AdEventArgs{}); });
    }
    core_->Deliver();
}

void AdNetworks::RequestLeavingBannerPage() { leavePageRequested_ = true; }

std::optional<FullScreenAdKind> AdNetworks::showing() const {
    std::lock_guard lock(core_->mutex);
    if (!core_->shown) return std::nullopt;
    return core_->shown->kind;
}

std::optional<ShownAd> AdNetworks::shownAd() const {
    std::lock_guard lock(core_->mutex);
    // The copy can be read without the lock, and it keeps the ad object alive as long as the
    // caller holds it.
    return core_->shown;
}

AdNetworks::BannerState AdNetworks::bannerState(BannerSlot slot) const {
    std::lock_guard lock(core_->mutex);
    const auto& banners = core_->primary.banners;
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
        auto view = it->lock();
        // The last banner in the list that is not destroyed answers for the slot, even when it is
        // hidden.
        if (!view || view->destroyed_ || SlotOf(view->size_, view->position_) != slot) continue;
        return view->visibleLocked() ? BannerState::visible : BannerState::hidden;
    }
    return BannerState::none;
}

std::vector<BannerOnScreen> AdNetworks::visibleBanners() const {
    std::lock_guard lock(core_->mutex);
    std::vector<BannerOnScreen> visible;
    for (const auto& weak : core_->primary.banners)
        if (auto view = weak.lock(); view && view->visibleLocked())
            visible.push_back(
                {SlotOf(view->size_, view->position_), view->size_, view->position_, view->serial()});
    return visible;
}

std::optional<BannerOnScreen> AdNetworks::openedBannerPage() const {
    std::lock_guard lock(core_->mutex);
    auto view = core_->primary.openedBanner.lock();
    if (!view || view->destroyed_) return std::nullopt;
    return BannerOnScreen{SlotOf(view->size_, view->position_), view->size_, view->position_, view->serial()};
}

std::size_t AdNetworks::pendingLoads() const {
    std::lock_guard lock(core_->mutex);
    return core_->primary.loads.size();
}

double AdNetworks::now() const {
    std::lock_guard lock(core_->mutex);
    return core_->now;
}

void AdNetworks::Update() {
    // Handled before this frame's keys are read, so a page asked to close stays until the next
    // frame.
    if (std::exchange(leavePageRequested_, false)) LeaveBannerPage();
    core_->Advance(world_.time().realtimeSinceStartup);
    AnswerAdKeys(*this); // what it asks for applies at the next frame, when these keys are gone
    // Set after Advance, so game time resumes in the very frame that ends the ad. It is written
    // every frame, so a value set elsewhere does not last.
    world_.time().suspended = showing().has_value();
}

// The countdown and the closing keys must go on while the game is suspended, or the ad could not
// end.
void AdNetworks::SuspendedUpdate() { Update(); }

AdNetworks& AdNetworksOf(World& world) {
    if (AdNetworks* existing = world.system<AdNetworks>()) return *existing;
    AdNetworks& networks = world.AddSystem<AdNetworks>(world);
    SceneObject* overlay = world.CreateObject("AdNetworkOverlay");
    // The overlay is created only here, together with the system, so one lost in a scene load
    // would not be replaced.
    world.MarkSurvivesLoads(overlay);
    overlay->AddComponent<AdOverlay>();
    return networks;
}

PrimaryAdNetwork& PrimaryAdNetworkOf(World& world) { return AdNetworksOf(world).primary(); }
VideoAdNetwork& VideoAdNetworkOf(World& world) { return AdNetworksOf(world).video(); }

} // namespace engine
