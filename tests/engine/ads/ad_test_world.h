/*
 * Gives the ad tests a world to step and two recorders that turn call-backs into short lines of
 * text. A test makes an ad, has it recorded, steps frames or ends loads by hand, then takes the
 * lines and compares them in order. Taking empties the list, so each comparison covers just what
 * happened since the last one.
 */
#pragma once

#include "engine/ads/ad_networks.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "tests/support/game_frame.h"

#include <string>
#include <vector>

// A world with both simulated ad networks, run frame by frame at 30 frames a second of real time.
struct AdTestWorld {
    // Declared before the two references, because members are initialized in order and both are
    // obtained from this world.
    engine::World world;
    engine::AdNetworks& ads = engine::AdNetworksOf(world);
    engine::Platform& platform = engine::PlatformOf(world);
    std::vector<std::string> events;

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
    void seconds(double s) { frames(FramesIn(s)); }

    // Records every call-back of a primary-network ad object as a short line.
    template <class Ad>
    void record(Ad& ad) {
        // The handlers keep a pointer to this struct, so it must stay where it is for as long as
        // the ad can call back, even after the test has let go of the ad.
        ad.OnAdLoaded.Add([this](Ad&, const engine::AdEventArgs&) { events.push_back("loaded"); });
        ad.OnAdFailedToLoad.Add([this](Ad&, const engine::AdFailedToLoadEventArgs& e) {
            events.push_back("failed: " + e.message);
        });
        ad.OnAdOpening.Add([this](Ad&, const engine::AdEventArgs&) { events.push_back("opening"); });
        ad.OnAdClosed.Add([this](Ad&, const engine::AdEventArgs&) { events.push_back("closed"); });
        // Interstitials and banners are recorded too, and this branch is compiled just for ad
        // types that have the reward event.
        if constexpr (requires { ad.OnUserEarnedReward; }) {
            ad.OnUserEarnedReward.Add([this](Ad&, const engine::Reward& r) {
                events.push_back("earned " + engine::FormatNumber(r.amount) + " " + r.type);
            });
            ad.OnAdFailedToShow.Add([this](Ad&, const engine::AdErrorEventArgs& e) {
                events.push_back("failed to show: " + e.message);
            });
        }
    }

    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
};

// A video-network listener that writes down what it hears.
struct VideoRecorder : engine::VideoAdsListener {
    // Both networks' lines arrive in the order of the calls, so a swapped pair of call-backs fails
    // a comparison.
    std::vector<std::string> heard;
    void OnVideoAdsReady(const std::string& id) override { heard.push_back("ready " + id); }
    void OnVideoAdsDidError(const std::string& message) override { heard.push_back("error " + message); }
    void OnVideoAdsDidStart(const std::string& id) override { heard.push_back("start " + id); }
    void OnVideoAdsDidFinish(const std::string& id, engine::ShowResult result) override {
        heard.push_back("finish " + id + " " + engine::ShowResultName(result));
    }
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};

using Lines = std::vector<std::string>;
