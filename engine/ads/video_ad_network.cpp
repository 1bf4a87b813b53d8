/*
 * Drives the video ad placements by moving entries in the shared core's placement table from one
 * state to the next and posting the outcome to listeners. Initialize fills the table, Show accepts
 * a placement only in the ready state, and the change from loading to ready is made outside these
 * methods. State is touched under the core's mutex, which each public method takes for itself, and
 * refusals reach the game as listener errors, not as return values.
 */
#include "engine/ads/video_ad_network.h"

#include <algorithm>

namespace engine {
namespace {

// The empty check is needed because all_of is true for an empty range, so "" would otherwise pass
// as a number.
bool isGameId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every id other than the rewarded one counts as an interstitial, so a further rewarded placement
// would have to be added here too.
FullScreenAdKind kindOf(std::string_view placementId) {
    return placementId == VideoAdNetwork::kRewardedPlacement ? FullScreenAdKind::videoRewarded
                                                             : FullScreenAdKind::videoInterstitial;
}

} // namespace

VideoAdNetwork::VideoAdNetwork(std::shared_ptr<AdNetworkCore> core) : core_(std::move(core)) {}

void VideoAdNetwork::Initialize(const std::string& gameId, bool testMode) {
    std::lock_guard lock(core_->mutex);
    ++core_->videoCalls;
    VideoNetworkState& video = core_->video;
    // A repeated call changes nothing, even with another id or test mode. A failed call leaves the
    // flag unset, so the game can try again with a proper id.
    if (video.initialized) return;
    if (!isGameId(gameId)) {
        // The id is captured by value, so the callback owns its text whenever it is run.
        core_->PostToVideoListeners([gameId](VideoAdsListener& l) {
            l.OnVideoAdsDidError("Initialization failed: the game identifier '" + gameId +
                                 "' is not a number");
        });
        return;
    }
    video.initialized = true;
    video.gameId = gameId;
    video.testMode = testMode;
    // Both placements start loading with the same due time on the core's clock: at now = 10 with
    // loadSeconds = 2, each is due at 12.
    const double due = core_->now + core_->settings.video.loadSeconds;
    for (std::string_view id : {kDefaultPlacement, kRewardedPlacement})
        video.placements[std::string(id)] = {VideoNetworkState::Placement::loading, due};
}

bool VideoAdNetwork::isInitialized() const {
    std::lock_guard lock(core_->mutex);
    return core_->video.initialized;
}

bool VideoAdNetwork::testMode() const {
    std::lock_guard lock(core_->mutex);
    return core_->video.testMode;
}

void VideoAdNetwork::AddListener(VideoAdsListener* listener) {
    std::lock_guard lock(core_->mutex);
    auto& listeners = core_->video.listeners;
    // Null and repeated pointers are ignored, so a listener registered twice still gets each event
    // once.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void VideoAdNetwork::RemoveListener(VideoAdsListener* listener) {
    std::lock_guard lock(core_->mutex);
    std::erase(core_->video.listeners, listener);
}

// Takes no lock, as the overload it calls does so.
bool VideoAdNetwork::IsReady() const { return IsReady(kDefaultPlacement); }

bool VideoAdNetwork::IsReady(std::string_view placementId) const {
    std::lock_guard lock(core_->mutex);
    ++core_->videoCalls;
    const auto& placements = core_->video.placements;
    const auto it = placements.find(placementId);
    // An unknown placement gives false, not an error, and so does one that is loading or showing.
    return core_->video.initialized && it != placements.end() &&
           it->second.state == VideoNetworkState::Placement::ready;
}

void VideoAdNetwork::Show() { Show(std::string(kDefaultPlacement)); }

void VideoAdNetwork::Show(const std::string& placementId) {
    std::lock_guard lock(core_->mutex);
    ++core_->videoCalls;
    const auto refuse = [&](std::string message) {
        core_->PostToVideoListeners([message](VideoAdsListener& l) { l.OnVideoAdsDidError(message); });
    };
    auto& placements = core_->video.placements;
    const auto it = placements.find(placementId);
    // The checks run from the most general cause to the most specific, so the listener hears the
    // first one that applies. The end iterator is ruled out before the placement's state is read
    // through it.
    if (!core_->video.initialized) return refuse("The video network is not initialized");
    if (it == placements.end()) return refuse("Placement '" + placementId + "' does not exist");
    if (it->second.state != VideoNetworkState::Placement::ready)
        return refuse("Placement '" + placementId + "' is not ready");
    // Tested last, so a placement refused for this reason stays ready and can be shown later.
    if (core_->shown) return refuse("Another ad is already on screen.");
    // From here IsReady is false for this placement and a second Show of it is refused as not
    // ready.
    it->second.state = VideoNetworkState::Placement::showing;
    const FullScreenAdKind kind = kindOf(placementId);
    const double duration = kind == FullScreenAdKind::videoRewarded
                                ? core_->settings.rewardedSeconds
                                : core_->settings.videoInterstitialSeconds;
    core_->PutOnScreen(kind, duration).placement = placementId;
    core_->PostToVideoListeners([placementId](VideoAdsListener& l) { l.OnVideoAdsDidStart(placementId); });
}

} // namespace engine
