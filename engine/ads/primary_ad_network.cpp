#include "engine/ads/primary_ad_network.h"

namespace engine {

PrimaryAdNetwork::PrimaryAdNetwork(std::shared_ptr<AdNetworkCore> core) : core_(std::move(core)) {}

void PrimaryAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    std::lock_guard lock(core_->mutex);
    ++core_->primaryCalls;
    if (core_->primary.initialized) {
        if (onComplete) core_->Post([onComplete, status = core_->settings.adapters] { onComplete(status); });
        return;
    }
    if (onComplete) core_->primary.onInitialized.push_back(std::move(onComplete));
    if (!core_->primary.initDue) core_->primary.initDue = core_->now; // reports at the next frame
}

bool PrimaryAdNetwork::isInitialized() const {
    std::lock_guard lock(core_->mutex);
    return core_->primary.initialized;
}

std::shared_ptr<BannerView> PrimaryAdNetwork::CreateBannerView(std::string adUnitId, AdSize size,
                                                               AdPosition position) {
    auto view = std::make_shared<BannerView>(core_, std::move(adUnitId), size, position);
    std::lock_guard lock(core_->mutex);
    ++core_->primaryCalls;
    auto& banners = core_->primary.banners;
    std::erase_if(banners, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    banners.push_back(view);
    return view;
}

std::shared_ptr<InterstitialAd> PrimaryAdNetwork::CreateInterstitialAd(std::string adUnitId) {
    auto ad = std::make_shared<InterstitialAd>(core_, std::move(adUnitId));
    ++core_->primaryCalls;
    return ad;
}

std::shared_ptr<RewardedAd> PrimaryAdNetwork::CreateRewardedAd(std::string adUnitId) {
    auto ad = std::make_shared<RewardedAd>(core_, std::move(adUnitId));
    ++core_->primaryCalls;
    return ad;
}

} // namespace engine
