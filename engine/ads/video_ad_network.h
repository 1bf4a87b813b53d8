#pragma once

#include "engine/ads/ad_network_core.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What the video network tells the game. Registered listeners are called for every event.
class VideoAdsListener {
  public:
    virtual ~VideoAdsListener() = default;
    virtual void OnVideoAdsReady(const std::string& placementId) = 0;
    virtual void OnVideoAdsDidError(const std::string& message) = 0;
    virtual void OnVideoAdsDidStart(const std::string& placementId) = 0;
    virtual void OnVideoAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

// The video ad network: a default interstitial placement and the rewarded placement "rewardedVideo".
// Once initialized it keeps every placement loading: ready until shown, loaded again after each show,
// and tried again some seconds after a failed load.
class VideoAdNetwork {
  public:
    static constexpr std::string_view kDefaultPlacement = "video";
    static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

    explicit VideoAdNetwork(std::shared_ptr<AdNetworkCore> core);

    // The game identifier is decimal digits; anything else is reported through OnVideoAdsDidError
    // and leaves the network uninitialized.
    void Initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const;
    bool testMode() const;

    void AddListener(VideoAdsListener* listener);
    void RemoveListener(VideoAdsListener* listener);

    bool IsReady() const; // the default placement
    bool IsReady(std::string_view placementId) const;
    void Show(); // the default placement
    void Show(const std::string& placementId);

    long callCount() const { return core_->videoCalls.load(); }

  private:
    std::shared_ptr<AdNetworkCore> core_;
};

} // namespace engine
