#pragma once

#include "engine/core/component.h"

// The action of a rate-us button: remembers that it was used, opens the game's page in the store and
// closes the dialog it sits on.
class RateUsDialog : public engine::Component {
  public:
    static constexpr int kRatedMarker = 1;

    void RateUs();
};
