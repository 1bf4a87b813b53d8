#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A request for an ad. The game sends the default one: no keywords, no extras.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;
};

// The size of a banner view, in density-independent pixels of a 1280 x 720 reference screen.
struct AdSize {
    int width = 0;
    int height = 0;
    bool operator==(const AdSize&) const = default;

    static const AdSize Banner;          // 320 x 50
    static const AdSize MediumRectangle; // 300 x 250
};

// Where a banner view sits on the screen.
enum class AdPosition { top, bottom, topLeft, topRight, bottomLeft, bottomRight };
const char* AdPositionName(AdPosition position);

// Arguments of the call-backs that carry nothing.
struct AdEventArgs {};

// Why an ad did not load. Its text form is the message.
struct AdFailedToLoadEventArgs {
    std::string message;
    const std::string& ToString() const { return message; }
};

// Why a loaded ad could not be shown.
struct AdErrorEventArgs {
    std::string message;
    const std::string& ToString() const { return message; }
};

// What the player earns by watching a rewarded ad to its end.
struct Reward {
    std::string type;
    double amount = 0;
};

// The primary network's report on start-up: each mediation adapter and its state.
enum class AdapterState { notReady, ready };
using InitializationStatus = std::map<std::string, AdapterState>;

// How a video-network ad ended.
enum class ShowResult { failed, skipped, finished };
const char* ShowResultName(ShowResult result);

// The kinds of full-screen ad the two networks put on screen.
enum class FullScreenAdKind { interstitial, rewarded, videoInterstitial, videoRewarded };
const char* FullScreenAdKindName(FullScreenAdKind kind); // "interstitial", ..., "video-rewarded"

// The four banner slots of the screen: top left, top right and top centre standard banners, and the
// medium rectangle at any corner.
enum class BannerSlot { left, right, center, big };
const char* BannerSlotName(BannerSlot slot);
inline constexpr BannerSlot kBannerSlots[] = {BannerSlot::left, BannerSlot::right, BannerSlot::center,
                                              BannerSlot::big};

} // namespace engine
