#pragma once

#include "engine/core/component.h"

#include <string>

// The start-up scene's only job: load the menu scene a second after start, through the loading
// screen, and ask for the two top-corner banners after five seconds if the start-up scene is still up.
class Starter : public engine::Component {
  public:
    std::string sceneName = "SampleScene"; // the start-up scene sets the real one

    void OnStart() override;
    void LoadScene();
    void ShowLeftAndRightBannerAds();
};
