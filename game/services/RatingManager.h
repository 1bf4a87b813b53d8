#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/review/rating_window.h"

// Counts the game's launches (preference "gameOpenCounter") and hands the count to the rate-us
// window, which decides whether to open. The menu scene is loaded again at every return from a level,
// so a launch is counted once per process: later menu starts hand on the same count.
class RatingManager : public engine::Component {
  public:
    engine::Ref<engine::RatingWindow> rateGame;

    // The launch this process counted; 0 until counted (tests set it back to 0).
    static inline int countedLaunch = 0;

    void OnStart() override { Init(); }
    void Init();
};
