#include "engine/ads/ad_networks.h"
#include "engine/console/console.h"

namespace engine {
namespace {

constexpr const char* kUsage =
    "usage: ads fill primary|video on|off | ads loaded | ads showing | ads watch | "
    "ads skip | ads close | ads banners";

const char* bannerStateName(AdNetworks::BannerState state) {
    switch (state) {
    case AdNetworks::BannerState::none:
        return "none";
    case AdNetworks::BannerState::hidden:
        return "hidden";
    case AdNetworks::BannerState::visible:
        return "visible";
    }
    return "?";
}

Console::Outcome fill(Console& console, AdNetworks& ads, const std::vector<std::string>& args) {
    const bool primary = args[1] == "primary", video = args[1] == "video";
    const bool on = args[2] == "on", off = args[2] == "off";
    if (!(primary || video) || !(on || off)) return console.Error(kUsage);
    if (primary)
        ads.SetPrimaryFills(on);
    else
        ads.SetVideoFills(on);
    return Console::Outcome::ok;
}

Console::Outcome adsCommand(Console& console, const std::vector<std::string>& args) {
    AdNetworks& ads = AdNetworksOf(console.world());
    const std::string what = args.empty() ? "" : args[0];
    if (what == "fill" && args.size() == 3) return fill(console, ads, args);
    if (args.size() != 1) return console.Error(kUsage);
    if (what == "loaded") {
        ads.CompletePendingLoads();
    } else if (what == "showing") {
        const auto kind = ads.showing();
        console.out() << "ads showing = " << (kind ? FullScreenAdKindName(*kind) : "none") << "\n";
    } else if (what == "watch") {
        ads.PlayerWatches();
    } else if (what == "skip") {
        ads.PlayerSkips();
    } else if (what == "close") {
        ads.PlayerCloses();
    } else if (what == "banners") {
        for (BannerSlot slot : kBannerSlots)
            console.out() << "banner " << BannerSlotName(slot) << " = "
                          << bannerStateName(ads.bannerState(slot)) << "\n";
    } else {
        return console.Error(kUsage);
    }
    return Console::Outcome::ok;
}

const bool registered = [] {
    Console::AddCommand("ads", adsCommand);
    return true;
}();

} // namespace
} // namespace engine
