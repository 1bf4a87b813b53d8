#pragma once

#include "engine/ads/ad_settings.h"
#include "engine/ads/ad_types.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AdObject;
class BannerView;
class VideoAdsListener;

// How the full-screen ad on screen ended.
enum class AdEnding { watched, skipped, closed, failed };

// The full-screen ad on screen.
struct ShownAd {
    FullScreenAdKind kind = FullScreenAdKind::interstitial;
    int number = 0; // the how-manieth ad shown: picks its sample advert
    double startedAt = 0;
    double duration = 0;
    bool rewardEarned = false; // rewarded kinds: the countdown reached its end
    bool testMode = false;
    std::string placement;               // video network
    std::shared_ptr<AdObject> primaryAd; // primary network

    double remaining(double now) const { return duration - (now - startedAt); }
    bool ranToEnd(double now) const { return remaining(now) <= 1e-9; }
};

// A banner view as the screen shows it.
struct BannerOnScreen {
    std::optional<BannerSlot> slot;
    AdSize size;
    AdPosition position = AdPosition::top;
    int number = 0; // the view's serial: picks its sample advert
};

enum class LoadState { idle, loading, loaded, failed };

// The primary network's side of the shared state.
struct PrimaryNetworkState {
    struct PendingLoad {
        std::weak_ptr<AdObject> target;
        std::shared_ptr<AdObject> hold; // interstitials and rewarded ads live on while they load
        double due = 0;
    };
    bool initialized = false;
    std::optional<double> initDue;
    std::vector<std::function<void(const InitializationStatus&)>> onInitialized;
    std::vector<PendingLoad> loads;
    std::vector<std::weak_ptr<BannerView>> banners;
    std::weak_ptr<BannerView> openedBanner; // its landing page is on screen
};

// The video network's side of the shared state.
struct VideoNetworkState {
    enum class Placement { loading, ready, showing };
    struct PlacementState {
        Placement state = Placement::loading;
        double due = 0;
    };
    bool initialized = false;
    std::string gameId;
    bool testMode = false;
    std::vector<VideoAdsListener*> listeners;
    std::map<std::string, PlacementState, std::less<>> placements;
};

// The state both simulated networks share: settings, the clock, the screen and the call-backs on their
// way to the game. Everything is guarded by `mutex`; call-backs run without it, so they may call the
// networks again.
class AdNetworkCore : public std::enable_shared_from_this<AdNetworkCore> {
  public:
    explicit AdNetworkCore(std::shared_ptr<const std::atomic<bool>> reachable);
    ~AdNetworkCore();
    AdNetworkCore(const AdNetworkCore&) = delete;
    AdNetworkCore& operator=(const AdNetworkCore&) = delete;

    mutable std::mutex mutex;
    AdSimulationSettings settings;
    double now = 0; // real seconds, as of the last frame
    PrimaryNetworkState primary;
    VideoNetworkState video;
    std::optional<ShownAd> shown;
    std::optional<AdEnding> requestedEnding; // the player's tap on the ad card, applied next frame
    int adsShown = 0;
    std::atomic<int> nextSerial{1};
    std::atomic<long> primaryCalls{0};
    std::atomic<long> videoCalls{0};

    bool networkReachable() const { return reachable_->load(std::memory_order_relaxed); }

    // With the lock held:
    void Post(std::function<void()> callback);
    void PostToVideoListeners(std::function<void(VideoAdsListener&)> call);
    ShownAd& PutOnScreen(FullScreenAdKind kind, double duration);

    // Without the lock:
    void Advance(double realNow); // finishes due loads, runs the shown ad's countdown
    void CompletePendingLoads();  // every pending load finishes now
    void EndShownAd(AdEnding ending, const std::string& failure = {});
    void Deliver(); // hands the posted call-backs over on the configured thread
    void WaitUntilDelivered();
    void Stop(); // the world is going: nothing more is delivered

  private:
    void finishLoads(bool all);
    void runCountdown();
    void endShownAdLocked(AdEnding ending, const std::string& failure);
    void deliverHere();
    void workerLoop();

    std::shared_ptr<const std::atomic<bool>> reachable_;
    std::vector<std::function<void()>> outbox_;
    bool delivering_ = false;
    bool workerBusy_ = false;
    bool stopping_ = false;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::thread worker_;
};

} // namespace engine
