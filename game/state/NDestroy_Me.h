#pragma once

#include "engine/core/component.h"

#include <string>

// Removes a leftover object when its own object appears: the first active object tagged gameTag.
class NDestroy_Me : public engine::Component {
  public:
    std::string gameTag = "Heli";

    void OnActivated() override;
};
