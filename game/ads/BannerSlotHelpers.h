#pragma once

#include "engine/ads/ad_networks.h"
#include "engine/core/world.h"

#include <memory>
#include <string>

// What the four banner slot components share: making their view and emptying the slot.

// Makes a banner view of the primary network for a slot, attaches the slot's four call-backs and
// loads a default request into it.
template <class Slot>
std::shared_ptr<engine::BannerView> RequestBannerFor(Slot& slot, const std::string& adUnitId,
                                                     engine::AdSize size, engine::AdPosition position) {
    auto view = engine::PrimaryAdNetworkOf(slot.world()).CreateBannerView(adUnitId, size, position);
    view->OnAdLoaded.Add(&slot, &Slot::HandleOnAdLoaded);
    view->OnAdFailedToLoad.Add(&slot, &Slot::HandleOnAdFailedToLoad);
    view->OnAdOpening.Add(&slot, &Slot::HandleOnAdOpened);
    view->OnAdClosed.Add(&slot, &Slot::HandleOnAdClosed);
    view->LoadAd(engine::AdRequest{});
    return view;
}

// Destroys the slot's view if it has one, then empties the slot and clears its loaded flag.
// Returns whether there was a view.
inline bool DestroyBannerOf(std::shared_ptr<engine::BannerView>& view, bool& loadedFlag) {
    const bool had = bool(view);
    if (view) view->Destroy();
    view.reset();
    loadedFlag = false;
    return had;
}
