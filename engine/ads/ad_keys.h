#pragma once

namespace engine {

class AdNetworks;

// The keyboard and pads on what the ad networks put over the game, whose close button has the focus:
// Escape or B close the full-screen ad (skip a video that may be skipped) or leave a banner's page;
// Enter, Space or A press the close button too, except on a rewarded ad before its end, where closing
// would forfeit the reward.
void AnswerAdKeys(AdNetworks& ads);

} // namespace engine
