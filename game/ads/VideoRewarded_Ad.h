#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

// A panel with a button for watching a rewarded ad. While it is active, every completed rewarded ad,
// whoever asked for it, pays 1000 into "Earning" and shows the new total.
class VideoRewarded_Ad : public engine::Component {
  public:
    engine::Ref<engine::Text> Rewardearinig; // shows the money after a reward

    void OnActivated() override;
    void OnDeactivated() override;

    void ShowRewardedAd();
    void Close();
    void onRewardedVideoFinished();
};
