/*
 * Picks one of two objective panels from the mission number, fades the banner in and out, then
 * switches its object off. All of it is scheduled once, in OnStart.
 */
#include "game/dialogs/Objective_Dialog.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/dialogs/DialogActions.h"
#include "game/state/Game_Manager.h"

namespace {
constexpr float kFadeSeconds = 1.0f;
constexpr float kFadeOutDelay = 5.0f;
constexpr float kShownSeconds = 6.0f;
} // namespace

void Objective_Dialog::OnStart() {
    // Mission 3 leaves remainder 1 and shows the truck panel; mission 4 leaves 0 and shows the
    // other.
    const bool truckMission = Game_Manager::Instance()->mission_no % 2 != 0;
    DialogActions::SetActive(truckObjectDialog.get(), truckMission);
    DialogActions::SetActive(carTransporterObjectiveDialog.get(), !truckMission);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        engine::Tweens& tweens = engine::TweensOf(world());
        engine::FadeTo(tweens, *group, 1.0f, kFadeSeconds);
        // Both fades are queued at once; the delay holds this one back until 5 s, and it ends at 5
        // + 1 = 6 s, just as DeActivate is due. Change the three constants together.
        engine::FadeTo(tweens, *group, 0.0f, kFadeSeconds).SetDelay(kFadeOutDelay);
    }
    Invoke("DeActivate", kShownSeconds);
}

void Objective_Dialog::DeActivate() { sceneObject().SetActive(false); }

namespace {
const auto registered =
    engine::Reflect<Objective_Dialog>("Objective_Dialog")
        .Field("truckObjectDialog", &Objective_Dialog::truckObjectDialog)
        .Field("carTransporterObjectiveDialog", &Objective_Dialog::carTransporterObjectiveDialog)
        .Op("DeActivate", &Objective_Dialog::DeActivate);
} // namespace
