#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class SceneObject;
}

class PAUI_Joystick;

namespace transport_hud {

// An on-screen joystick under `parent`: a round base pinned at `anchor` with its centre at `centre`
// (canvas units from the anchor) and a knob in its middle.
PAUI_Joystick* Joystick(engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 centre);

} // namespace transport_hud
