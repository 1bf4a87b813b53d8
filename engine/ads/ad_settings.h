#pragma once

#include "engine/ads/ad_types.h"

#include <string>

namespace engine {

// How one simulated network answers requests.
struct AdNetworkBehaviour {
    bool fills = true;      // a request that reaches the network gets an ad; false: "No fill"
    double loadSeconds = 1; // real seconds from a request to its outcome
};

// What the player does with a full-screen ad on screen.
enum class PlayerChoice {
    decides, // nothing by itself: the player's taps on the ad card, or the console, end it
    watches, // watches it to the end; it then closes
    skips,   // skips it at once
    closes,  // closes it at once
};

// On which thread the networks deliver their call-backs.
enum class CallbackThread {
    main,    // the game loop's: during the frame, or at once when a test or the console acts
    network, // a thread of the networks' own, as real SDKs do unless told otherwise
};

// The behaviour of both simulated networks. The defaults suit play: every request fills, loading
// takes about a second, the player decides.
struct AdSimulationSettings {
    AdNetworkBehaviour primary;
    AdNetworkBehaviour video;
    double videoRetrySeconds = 10; // the video network tries a placement again this long after a failure
    PlayerChoice player = PlayerChoice::decides;
    CallbackThread callbacks = CallbackThread::main;
    double interstitialSeconds = 5;       // countdown of a primary interstitial
    double videoInterstitialSeconds = 10; // countdown of the video network's default placement
    double rewardedSeconds = 15;          // countdown of a rewarded ad of either network
    Reward reward{"Coins", 1};            // what the primary network's rewarded ad unit pays
    InitializationStatus adapters{{"PrimaryCore", AdapterState::ready},
                                  {"VideoNetworkMediation", AdapterState::ready}};
};

} // namespace engine
