/*
 * Pays for and saves a finished transport mission when it opens, then brings on the next one.
 * OnActivated raises missionNumber early, and the later steps, from saving to choosing between
 * next mission and menu, read the raised number. The NextLevelLoading routine either hands over to
 * the buttons or counts down; both ways meet in advanceAfterFade, which fades the dialog and
 * schedules DisableDialog, or in leaveToMenu. The same dialog object can serve several missions,
 * so the countdown has to be set up again each time.
 */
#include "game/dialogs/MissionCompleted_Dialog.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/DialogActions.h"
#include "game/dialogs/GameplayControllers.h"
#include "game/state/Game_Manager.h"
#include "game/state/MissionNumbering.h"
#include "game/state/Progress.h"

namespace {
constexpr const char* kCountdown = "NextLevelLoading";
constexpr int kStepsAfterAdvance = 2;
// The two Sports missions after which the whole scene is rebuilt rather than continued.
bool reloadsSceneBefore(const Game_Manager& game) {
    // missionNumber has already been raised here, so 3 means that mission 2, counted from 0, was
    // just completed.
    return game.gameMode == "Sports" && (game.missionNumber == 3 || game.missionNumber == 6);
}
} // namespace

void MissionCompleted_Dialog::OnActivated() {
    Game_Manager& game = *Game_Manager::Instance();
    const int reward = game.mission_reward;
    if (youEarnedText) youEarnedText->text = DialogActions::Dollars(reward);
    DialogActions::AddEarning(world(), reward);
    // Read now, while the text still shows the finished mission's time; NextMission follows only
    // after the fade.
    if (timeText) timeText->text = TransportController::TimerText();
    ++game.missionNumber; // from here on: the next mission, i.e. the number of the one just completed
    // Saves with the raised number, so the increment must come first.
    SetMissionState();
    DialogActions::FadeOwnUi(*this, 1.0f);
    DialogActions::LogEvent("Level_Complete_Transport " + std::to_string(game.missionNumber));
    DialogActions::ShowInterstitial();
    // Paired with the Remove in OnDeactivated; a handler left behind would pay again for videos
    // watched elsewhere.
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &MissionCompleted_Dialog::OnRewardedAdCompleted);
    DialogActions::AskForReviewOnEvenMission(sceneObject(), game.missionNumber);
    StartRoutine(kCountdown, NextLevelLoading());
}

void MissionCompleted_Dialog::OnDeactivated() {
    DialogActions::StopAskingForReview(sceneObject());
    IAdManager::OnRewardedAdCompleteEvent.Remove(this, &MissionCompleted_Dialog::OnRewardedAdCompleted);
}

void MissionCompleted_Dialog::SetMissionState() {
    engine::PreferenceStore* prefs = world().prefs();
    if (!prefs) {
        // The dialog carries on after this; only the progress update is skipped.
        engine::Log::Error("MissionCompleted_Dialog: no preference store; the progress was not saved");
        return;
    }
    Progress::AfterTransportMission(*Game_Manager::Instance(), *prefs);
}

engine::Routine MissionCompleted_Dialog::NextLevelLoading() {
    // True means the buttons are shown instead, and the routine ends without counting.
    if (DialogActions::OfferCompletePanel(NextLevelLoadingText.get(), CompletePanel.get())) co_return;
    while (true) {
        DialogActions::ShowNextLevelCountdown(NextLevelLoadingText.get(), timeToNextLevel);
        co_await engine::WaitSeconds{DialogActions::kCountdownStepSeconds};
        // From 2: shows 2, waits, shows 1, waits, reaches 0 and moves on.
        if (--timeToNextLevel > 0) continue;
        // Missions count from 0, so after the last one missionNumber equals kTransportMissions and
        // there is none left.
        if (Game_Manager::Instance()->missionNumber >= MissionNumbering::kTransportMissions) {
            leaveToMenu();
        } else {
            // Refilled for the next completion, as the member's initial 2 is given only once.
            timeToNextLevel = kStepsAfterAdvance;
            advanceAfterFade();
        }
        co_return;
    }
}

void MissionCompleted_Dialog::DisableDialog() {
    Game_Manager& game = *Game_Manager::Instance();
    // The reload rebuilds the whole scene, so this path returns before NextMission and the hiding.
    if (reloadsSceneBefore(game)) {
        game.Reset();
        DialogActions::ReloadActiveScene(world());
        return;
    }
    TransportController::NextMission();
    sceneObject().SetActive(false);
}

void MissionCompleted_Dialog::OnRewardedAdCompleted() {
    const int reward = Game_Manager::Instance()->mission_reward;
    if (youEarnedText) youEarnedText->text = DialogActions::Dollars(2 * reward);
    // With a reward of 500 the text shows 1000, but only 500 is added, because OnActivated has
    // paid the first 500.
    DialogActions::AddEarning(world(), reward);
}

void MissionCompleted_Dialog::Buttons(std::string name) {
    if (name == "GoToMenu") {
        leaveToMenu();
    } else if (name == "WatchVideoAd") {
        // The extra pay comes later, through OnRewardedAdCompleted, when the video has been
        // finished.
        DialogActions::ShowRewardedAd();
    } else if (name == "Next") {
        if (Game_Manager::Instance()->missionNumber < MissionNumbering::kTransportMissions) {
            timeToNextLevel = kStepsAfterAdvance;
            advanceAfterFade();
        } else {
            leaveToMenu();
        }
    }
}

// Time runs again, the dialog fades out, and the next mission follows once it has.
void MissionCompleted_Dialog::advanceAfterFade() {
    DialogActions::SetTimeScale(world(), 1.0f);
    DialogActions::FadeOwnUi(*this, 0.0f);
    CancelInvoke("DisableDialog"); // a second "Next" must not skip a mission
    Invoke("DisableDialog", DialogActions::kPauseDelay);
}

void MissionCompleted_Dialog::leaveToMenu() {
    DialogActions::SetTimeScale(world(), 1.0f);
    DialogActions::LoadMenu(world());
}

namespace {
const auto registered = engine::Reflect<MissionCompleted_Dialog>("MissionCompleted_Dialog")
                            .Field("youEarnedText", &MissionCompleted_Dialog::youEarnedText)
                            .Field("timeText", &MissionCompleted_Dialog::timeText)
                            .Field("NextLevelLoadingText", &MissionCompleted_Dialog::NextLevelLoadingText)
                            .Field("CompletePanel", &MissionCompleted_Dialog::CompletePanel)
                            .Field("timeToNextLevel", &MissionCompleted_Dialog::timeToNextLevel)
                            .Op("SetMissionState", &MissionCompleted_Dialog::SetMissionState)
                            .Op("DisableDialog", &MissionCompleted_Dialog::DisableDialog)
                            .Op("OnRewardedAdCompleted", &MissionCompleted_Dialog::OnRewardedAdCompleted)
                            .Op("Buttons", &MissionCompleted_Dialog::Buttons);
} // namespace
