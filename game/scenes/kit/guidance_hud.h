#pragma once

#include "game/scenes/kit/ui_kit.h"

class CouplingGuide;
class GuidanceArrow;

namespace guidance_hud {

// The guidance arrow on a small dark pill with its distance beside it, placed in `holder`.
GuidanceArrow* Build(engine::SceneObject* holder, ui_kit::Placement where);
// The coupling readout and the "Trailer coupled" banner in `holder`, the guide lines in the world.
CouplingGuide* BuildCouplingGuide(engine::World& world, engine::SceneObject* holder);

} // namespace guidance_hud
