/*
 * Hides its own object a fixed time after each activation, using a routine that waits in real
 * seconds so a paused game does not hold it up.
 */
#include "game/state/Loading.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

void Loading::OnActivated() { StartRoutine("hide", hideLater()); }

engine::Routine Loading::hideLater() {
    co_await engine::WaitRealSeconds{kShownSeconds};
    sceneObject().SetActive(false);
}

namespace {
const auto registered = engine::Reflect<Loading>("Loading");
} // namespace
