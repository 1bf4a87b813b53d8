#include "engine/ads/ad_types.h"

namespace engine {

const AdSize AdSize::Banner{320, 50};
const AdSize AdSize::MediumRectangle{300, 250};

const char* AdPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::top:
        return "top";
    case AdPosition::bottom:
        return "bottom";
    case AdPosition::topLeft:
        return "top left";
    case AdPosition::topRight:
        return "top right";
    case AdPosition::bottomLeft:
        return "bottom left";
    case AdPosition::bottomRight:
        return "bottom right";
    }
    return "?";
}

const char* ShowResultName(ShowResult result) {
    switch (result) {
    case ShowResult::failed:
        return "failed";
    case ShowResult::skipped:
        return "skipped";
    case ShowResult::finished:
        return "finished";
    }
    return "?";
}

const char* FullScreenAdKindName(FullScreenAdKind kind) {
    switch (kind) {
    case FullScreenAdKind::interstitial:
        return "interstitial";
    case FullScreenAdKind::rewarded:
        return "rewarded";
    case FullScreenAdKind::videoInterstitial:
        return "video-interstitial";
    case FullScreenAdKind::videoRewarded:
        return "video-rewarded";
    }
    return "?";
}

const char* BannerSlotName(BannerSlot slot) {
    switch (slot) {
    case BannerSlot::left:
        return "left";
    case BannerSlot::right:
        return "right";
    case BannerSlot::center:
        return "center";
    case BannerSlot::big:
        return "big";
    }
    return "?";
}

} // namespace engine
