/*
 * Turns the close and press keys into requests on the ad networks, which apply them at the next
 * frame.
 */
#include "engine/ads/ad_keys.h"

#include "engine/ads/ad_card.h"
#include "engine/ads/ad_networks.h"
#include "engine/input/input.h"

namespace engine {

void AnswerAdKeys(AdNetworks& ads) {
    const bool back = Input::GetKeyDown(Key::Escape) || Input::GetPadButtonDown("b");
    const bool press =
        Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space) || Input::GetPadButtonDown("a");
    if (!back && !press) return;
    // A full-screen ad gets the keys first, so one press cannot also leave a banner page.
    if (const auto shown = ads.shownAd()) {
        const AdCard card = DescribeAdCard(*shown, ads.now());
        if (back || !card.closeForfeitsReward) ads.RequestEnding(card.closeEnding);
    } else if (ads.openedBannerPage()) {
        ads.RequestLeavingBannerPage();
    }
}

} // namespace engine
