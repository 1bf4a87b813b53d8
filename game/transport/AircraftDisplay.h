#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

// The hangar's display: one aircraft of `vehicles` on the stand at a time, chosen with "Next" and
// "Previous", its name on the caption. While the display is disabled (a fly-by runs) its panel is
// hidden and it leaves the aircraft alone; enabled again, it shows the chosen one.
class AircraftDisplay : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> vehicles;
    std::vector<std::string> names; // captions, one per aircraft
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Text> caption;
    int selected = 0;

    void OnActivated() override;
    void OnDeactivated() override;

    void Next();
    void Previous();
    void Show(int index);
};
