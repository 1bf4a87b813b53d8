#pragma once

#include "engine/ads/ad_network_core.h"
#include "engine/ads/ad_settings.h"
#include "engine/ads/primary_ad_network.h"
#include "engine/ads/video_ad_network.h"
#include "engine/core/system.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class World;

// The two simulated ad networks of a world, the screen they share, and the controls a test, the
// console or the player's taps on the ad card use. Loads and countdowns follow the world's real time;
// call-backs reach the game on the thread the settings name (the main one by default).
class AdNetworks : public System {
  public:
    enum class BannerState { none, hidden, visible };

    explicit AdNetworks(World& world);
    ~AdNetworks() override;

    PrimaryAdNetwork& primary() { return primary_; }
    VideoAdNetwork& video() { return video_; }

    AdSimulationSettings settings() const;
    void SetSettings(const AdSimulationSettings& settings);
    void SetPrimaryFills(bool fills);
    void SetVideoFills(bool fills);

    // Standing in for the network or the player. Each one delivers the call-backs it causes before it
    // returns (on the network thread, when the settings ask for it, they follow soon after).
    void CompletePendingLoads(); // every pending load finishes now: loaded, or failed without fill
    void PlayerWatches();        // the ad on screen is watched to its end, then closes
    void PlayerSkips();
    void PlayerCloses();                          // closed before its end
    void FailShownAd(const std::string& message); // the ad on screen stops with an error
    void RequestEnding(AdEnding ending);          // the ad card's buttons: applied at the next frame
    bool TapBanner(BannerSlot slot);              // opens the page of the banner visible there
    void LeaveBannerPage();
    void RequestLeavingBannerPage(); // applied at the next frame
    void WaitUntilDelivered();

    // What the screen shows.
    std::optional<FullScreenAdKind> showing() const;
    std::optional<ShownAd> shownAd() const;
    BannerState bannerState(BannerSlot slot) const;
    std::vector<BannerOnScreen> visibleBanners() const;
    std::optional<BannerOnScreen> openedBannerPage() const;
    std::size_t pendingLoads() const; // of the primary network
    double now() const;

    // Both keep the world's game time suspended while a full-screen ad covers the game.
    void Update() override;
    void SuspendedUpdate() override;

  private:
    World& world_;
    std::shared_ptr<AdNetworkCore> core_;
    PrimaryAdNetwork primary_;
    VideoAdNetwork video_;
    bool leavePageRequested_ = false;
};

// The ad networks of a world, created on first use together with the overlay that draws their ads.
AdNetworks& AdNetworksOf(World& world);
PrimaryAdNetwork& PrimaryAdNetworkOf(World& world);
VideoAdNetwork& VideoAdNetworkOf(World& world);

} // namespace engine
