#include "engine/ads/banner_view.h"

namespace engine {

BannerView::BannerView(const std::shared_ptr<AdNetworkCore>& core, std::string adUnitId, AdSize size,
                       AdPosition position)
    : AdObject(core, std::move(adUnitId), "BannerView"), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
    if (Access a = access()) startLoad(*a.core, false);
}

void BannerView::Show() {
    if (Access a = access()) hidden_ = false;
}

void BannerView::Hide() {
    if (Access a = access()) hidden_ = true;
}

bool BannerView::isVisible() const {
    Access a = access();
    return a && visibleLocked();
}

std::string BannerView::details() const {
    return std::to_string(size_.width) + "x" + std::to_string(size_.height) + ", " +
           AdPositionName(position_) + (hidden_ ? ", hidden" : "");
}

void BannerView::LoadFinished(AdNetworkCore& core, const std::optional<std::string>& failure) {
    finishLoad<BannerView>(core, failure);
}

std::optional<BannerSlot> SlotOf(AdSize size, AdPosition position) {
    if (size == AdSize::MediumRectangle) return BannerSlot::big;
    if (!(size == AdSize::Banner)) return std::nullopt;
    switch (position) {
    case AdPosition::topLeft:
        return BannerSlot::left;
    case AdPosition::topRight:
        return BannerSlot::right;
    case AdPosition::top:
        return BannerSlot::center;
    default:
        return std::nullopt;
    }
}

} // namespace engine
