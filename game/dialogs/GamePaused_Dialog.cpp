/*
 * Mutes the sound, scales the panel in and, after a delay, slows the world; Resume, the menu and
 * Restart each undo this. Opening goes through ModalDialogs, which may refuse it. Buttons receives
 * the pressed button's name: Resume shrinks the panel and hides it a moment later, and the hiding
 * brings the sound back, while the two ways out restore speed and sound before loading a scene.
 */
#include "game/dialogs/GamePaused_Dialog.h"

#include "engine/audio/audio_system.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/dialogs/DialogActions.h"
#include "game/state/Game_Manager.h"
#include "game/state/ModalDialogs.h"

namespace {
// Not quite zero: one real second still moves the world by 0.1 ms.
constexpr float kPausedTimeScale = 0.0001f;
constexpr float kShownScale = 0.8f;
constexpr float kHiddenScale = 0.3f;
} // namespace

void GamePaused_Dialog::OnActivated() {
    // A refused opening must end here, before the mute, the scheduled pause, the logged event and
    // the ad.
    if (ModalDialogs::RefusedOpening(*this)) return;
    engine::AudioOf(world()).SetListenerVolume(0.0f);
    DialogActions::ScaleIn(world(), backGroundRectTrans.get(), kShownScale);
    Invoke("PauseGame", DialogActions::kPauseDelay);
    const int mission = Game_Manager::Instance()->missionNumber;
    if (DialogActions::InTransportScene(world()))
        DialogActions::LogEvent("Level_Paused_Transport " + std::to_string(mission));
    else
        DialogActions::LogEvent(DialogActions::ParkingEvent("Level_Paused", mission));
    DialogActions::ShowInterstitialNoMediationIfAffordable();
}

// Also reached through Resume, by way of DisableDialog, so a resumed game gets its sound back
// here.
void GamePaused_Dialog::OnDeactivated() {
    engine::AudioOf(world()).SetListenerVolume(1.0f);
    CancelInvoke("PauseGame");
}

void GamePaused_Dialog::PauseGame() { DialogActions::SetTimeScale(world(), kPausedTimeScale); }

void GamePaused_Dialog::DisableDialog() { sceneObject().SetActive(false); }

void GamePaused_Dialog::Buttons(std::string name) {
    if (name == "Resume") {
        DialogActions::SetTimeScale(world(), 1.0f);
        CancelInvoke("PauseGame"); // resumed before the pause took hold
        DialogActions::ScaleIn(world(), backGroundRectTrans.get(), kHiddenScale);
        // Hidden only after the shrinking has had its time.
        Invoke("DisableDialog", DialogActions::kOpenSeconds);
    } else if (name == "GoToMenu") {
        leaveWith(false);
    } else if (name == "Settings") {
        DialogActions::SetActive(settingsDialog.get(), true);
    } else if (name == "Restart") {
        leaveWith(true); // keeps the trailer and mission flags, unlike the other restarts
    }
}

void GamePaused_Dialog::leaveWith(bool reload) {
    DialogActions::SetTimeScale(world(), 1.0f);
    engine::AudioOf(world()).SetListenerVolume(1.0f);
    if (reload)
        DialogActions::ReloadActiveScene(world());
    else
        DialogActions::LoadMenu(world());
}

namespace {
// Invoke above names PauseGame and DisableDialog by string, so these names have to match.
const auto registered = engine::Reflect<GamePaused_Dialog>("GamePaused_Dialog")
                            .Field("backGroundRectTrans", &GamePaused_Dialog::backGroundRectTrans)
                            .Field("settingsDialog", &GamePaused_Dialog::settingsDialog)
                            .Op("PauseGame", &GamePaused_Dialog::PauseGame)
                            .Op("DisableDialog", &GamePaused_Dialog::DisableDialog)
                            .Op("Buttons", &GamePaused_Dialog::Buttons);
} // namespace
