/*
 * Runs the clock-driven simulation that both ad networks share. Each frame Advance finishes due
 * loads, runs the shown ad's countdown and then applies an ending the player asked for. State
 * changes happen under the mutex and queue their call-backs in the outbox; Deliver then empties it
 * with the mutex released, on the calling thread or on a worker started when first needed. Stop
 * drops what is still queued and ends the worker.
 */
#include "engine/ads/ad_network_core.h"

#include "engine/ads/ad_object.h"
#include "engine/ads/video_ad_network.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kDueSlack = 1e-9; // a load due this frame finishes this frame despite rounding
}

AdNetworkCore::AdNetworkCore(std::shared_ptr<const std::atomic<bool>> reachable)
    : reachable_(std::move(reachable)) {}

AdNetworkCore::~AdNetworkCore() { Stop(); }

void AdNetworkCore::Post(std::function<void()> callback) {
    // Once Stop has run nothing may be queued and no worker started, since nobody would be left to
    // join it.
    if (stopping_) return;
    outbox_.push_back(std::move(callback));
    if (settings.callbacks != CallbackThread::network) return; // delivered by the next frame
    if (!worker_.joinable()) worker_ = std::thread(&AdNetworkCore::workerLoop, this);
    wake_.notify_one();
}

void AdNetworkCore::PostToVideoListeners(std::function<void(VideoAdsListener&)> call) {
    // The queued call holds the core weakly: a strong pointer inside the core's own outbox would
    // keep the core alive through itself.
    Post([weak = weak_from_this(), call = std::move(call)] {
        auto core = weak.lock();
        if (!core) return;
        std::vector<VideoAdsListener*> listeners;
        {
            std::lock_guard lock(core->mutex);
            // Calling from a copy lets a listener add or remove listeners during the round; one
            // added now is first called in the next round.
            listeners = core->video.listeners;
        }
        for (VideoAdsListener* listener : listeners) {
            {
                // A listener removed by an earlier one in this round is not called.
                std::lock_guard lock(core->mutex);
                const auto& now = core->video.listeners;
                if (std::find(now.begin(), now.end(), listener) == now.end()) continue;
            }
            call(*listener);
        }
    });
}

// Replaces whatever ad is in shown. The returned reference points into that field, so use it only
// while the mutex is held and the ad is still up.
ShownAd& AdNetworkCore::PutOnScreen(FullScreenAdKind kind, double duration) {
    ShownAd ad;
    ad.kind = kind;
    ad.number = ++adsShown;
    ad.startedAt = now;
    ad.duration = duration;
    const bool video = kind == FullScreenAdKind::videoInterstitial || kind == FullScreenAdKind::videoRewarded;
    // The local video hides the member of the same name, hence this->.
    ad.testMode = video && this->video.testMode;
    shown = std::move(ad);
    return *shown;
}

void AdNetworkCore::Advance(double realNow) {
    {
        std::lock_guard lock(mutex);
        now = realNow;
        if (primary.initDue && *primary.initDue <= now + kDueSlack) {
            primary.initialized = true;
            primary.initDue.reset();
            for (auto& done : primary.onInitialized)
                Post([done, status = settings.adapters] { done(status); });
            primary.onInitialized.clear();
        }
        // The order matters: a reward that falls due this frame is posted before a requested
        // closing. If the countdown itself ends the ad, the request is used up without effect.
        finishLoads(false);
        runCountdown();
        if (requestedEnding) endShownAdLocked(*std::exchange(requestedEnding, std::nullopt), {});
    }
    // Deliver takes the mutex itself, so the block above must have released it.
    Deliver();
}

void AdNetworkCore::CompletePendingLoads() {
    {
        std::lock_guard lock(mutex);
        finishLoads(true);
    }
    Deliver();
}

void AdNetworkCore::finishLoads(bool all) {
    // With now at 1.9999999995 a load due at 2.0 already counts, because the slack lifts the limit
    // to 2.0000000005.
    const auto isDue = [&](double due) { return all || due <= now + kDueSlack; };
    // Due loads leave the list before any of them finishes, so the list is not being walked while
    // LoadFinished runs.
    std::vector<PrimaryNetworkState::PendingLoad> due;
    for (auto it = primary.loads.begin(); it != primary.loads.end();) {
        if (isDue(it->due)) {
            due.push_back(std::move(*it));
            it = primary.loads.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : due) {
        // Without a hold, an ad object that has gone away meanwhile drops its load silently.
        std::shared_ptr<AdObject> target = load.hold ? load.hold : load.target.lock();
        if (!target || target->destroyed_) continue;
        std::optional<std::string> failure;
        // The first matching reason wins, so a malformed identifier is reported even when the
        // network is unreachable. An empty failure means the ad loaded.
        if (!IsPrimaryAdUnitId(target->adUnitId()))
            failure = "Invalid ad unit identifier '" + target->adUnitId() + "'";
        else if (!networkReachable())
            failure = "Network Error";
        else if (!settings.primary.fills)
            failure = "No fill";
        target->LoadFinished(*this, failure);
    }

    if (!video.initialized) return;
    for (auto& [name, placement] : video.placements) {
        if (placement.state != VideoNetworkState::Placement::loading || !isDue(placement.due)) continue;
        std::string failure;
        if (!networkReachable())
            failure = "Network is not reachable";
        else if (!settings.video.fills)
            failure = "No fill for placement '" + name + "'";
        if (failure.empty()) {
            placement.state = VideoNetworkState::Placement::ready;
            PostToVideoListeners([id = name](VideoAdsListener& l) { l.OnVideoAdsReady(id); });
        } else {
            // A failed placement stays in the loading state and simply gets a new due time:
            // failing at 10 s with a retry wait of 5 s, it tries again at 15 s.
            placement.due = now + settings.videoRetrySeconds;
            PostToVideoListeners([failure](VideoAdsListener& l) { l.OnVideoAdsDidError(failure); });
        }
    }
}

void AdNetworkCore::runCountdown() {
    if (!shown) return;
    const bool ended = shown->ranToEnd(now);
    const bool rewarded =
        shown->kind == FullScreenAdKind::rewarded || shown->kind == FullScreenAdKind::videoRewarded;
    switch (settings.player) {
    // The ad stays up until somebody ends it. This runs every frame, so rewardEarned keeps the
    // reward to a single call.
    case PlayerChoice::decides:
        if (rewarded && ended && !shown->rewardEarned) {
            shown->rewardEarned = true;
            if (shown->primaryAd) shown->primaryAd->RewardEarned(*this);
        }
        break;
    case PlayerChoice::watches:
        if (ended) endShownAdLocked(AdEnding::watched, {});
        break;
    // Skipping and closing act at the first Advance that finds the ad, without waiting for the
    // countdown as watching does.
    case PlayerChoice::skips:
        endShownAdLocked(AdEnding::skipped, {});
        break;
    case PlayerChoice::closes:
        endShownAdLocked(AdEnding::closed, {});
        break;
    }
}

void AdNetworkCore::EndShownAd(AdEnding ending, const std::string& failure) {
    {
        std::lock_guard lock(mutex);
        endShownAdLocked(ending, failure);
    }
    Deliver();
}

void AdNetworkCore::endShownAdLocked(AdEnding ending, const std::string& failure) {
    if (!shown) return;
    // The screen is cleared before anyone is told, so the calls below already find no ad shown.
    ShownAd ad = std::move(*shown);
    shown.reset();
    // An ad past its countdown counts as seen to the end however it was dismissed, unless it
    // failed. A 15 s ad closed after 16 s is finished; closed after 9 s it is skipped.
    const bool toTheEnd = ending == AdEnding::watched || (ending != AdEnding::failed && ad.ranToEnd(now));
    if (ad.primaryAd) {
        if (ad.kind == FullScreenAdKind::rewarded && toTheEnd && !ad.rewardEarned)
            ad.primaryAd->RewardEarned(*this);
        ad.primaryAd->ShowEnded(*this);
        return;
    }
    const ShowResult result = ending == AdEnding::failed ? ShowResult::failed
                              : toTheEnd                 ? ShowResult::finished
                                                         : ShowResult::skipped;
    // Showing uses the placement up, so it starts loading again at once.
    if (auto it = video.placements.find(ad.placement); it != video.placements.end())
        it->second = {VideoNetworkState::Placement::loading, now + settings.video.loadSeconds};
    if (result == ShowResult::failed && !failure.empty())
        PostToVideoListeners([failure](VideoAdsListener& l) { l.OnVideoAdsDidError(failure); });
    PostToVideoListeners(
        [id = ad.placement, result](VideoAdsListener& l) { l.OnVideoAdsDidFinish(id, result); });
}

// ---- delivery --------------------------------------------------------------------------------

void AdNetworkCore::Deliver() {
    bool here = false;
    {
        std::lock_guard lock(mutex);
        here = settings.callbacks == CallbackThread::main;
        if (!here && !stopping_) {
            if (!worker_.joinable()) worker_ = std::thread(&AdNetworkCore::workerLoop, this);
            wake_.notify_one();
        }
    }
    if (here) deliverHere();
}

void AdNetworkCore::deliverHere() {
    {
        std::lock_guard lock(mutex);
        if (delivering_) return; // a call-back's own calls are delivered by the loop below
        delivering_ = true;
    }
    // Repeats until the outbox stays empty, so call-backs posted by call-backs go out within the
    // same call.
    while (true) {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex);
            batch.swap(outbox_);
            if (batch.empty()) {
                // Lowered under the same lock that found the outbox empty: a call-back posted
                // later finds the flag down, and its own Deliver hands it over.
                delivering_ = false;
                return;
            }
        }
        for (auto& callback : batch)
            callback();
    }
}

void AdNetworkCore::workerLoop() {
    std::unique_lock lock(mutex);
    while (true) {
        // In main-thread mode the worker sleeps on even with a full outbox, which then belongs to
        // deliverHere.
        wake_.wait(lock, [&] {
            return stopping_ || (!outbox_.empty() && settings.callbacks == CallbackThread::network);
        });
        if (stopping_) return;
        std::vector<std::function<void()>> batch = std::move(outbox_);
        outbox_.clear();
        // The outbox is empty while the batch still runs; this flag is what tells
        // WaitUntilDelivered that work remains.
        workerBusy_ = true;
        lock.unlock();
        for (auto& callback : batch)
            callback();
        // Whatever the call-backs captured is destroyed here, before the mutex is taken again.
        batch.clear();
        lock.lock();
        workerBusy_ = false;
        if (outbox_.empty()) idle_.notify_all();
    }
}

void AdNetworkCore::WaitUntilDelivered() {
    {
        std::unique_lock lock(mutex);
        if (settings.callbacks == CallbackThread::network) {
            if (!worker_.joinable() && !outbox_.empty())
                worker_ = std::thread(&AdNetworkCore::workerLoop, this);
            wake_.notify_one();
            // Do not call this from a call-back on the worker: workerBusy_ stays set until that
            // call-back returns.
            idle_.wait(lock, [&] { return stopping_ || (outbox_.empty() && !workerBusy_); });
            return;
        }
    }
    deliverHere();
}

void AdNetworkCore::Stop() {
    // Declared outside the locked block so that the dropped call-backs, and the objects they hold,
    // are destroyed without the mutex.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex);
        stopping_ = true;
        dropped.swap(outbox_);
    }
    wake_.notify_all();
    idle_.notify_all();
    // Stop may run twice, by the owner and by the destructor; the second time the worker is no
    // longer joinable.
    if (!worker_.joinable()) return;
    if (worker_.get_id() == std::this_thread::get_id())
        worker_.detach();
    else
        worker_.join();
}

} // namespace engine
