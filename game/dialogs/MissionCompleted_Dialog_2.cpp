/*
 * Handles a finished parking level: saves the progress for the chosen set, pays a fixed reward and
 * moves to the next level or the menu. It goes on by loading the parking scene through the loader,
 * with missionNumber in Game_Manager already raised for the level to come. The countdown routine
 * and the Next button apply the same limit, and both end in loadNextLevel or the menu.
 */
#include "game/dialogs/MissionCompleted_Dialog_2.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/ads/IAdManager.h"
#include "game/dialogs/DialogActions.h"
#include "game/state/Game_Manager.h"
#include "game/state/MenuChoices.h"
#include "game/state/MissionNumbering.h"
#include "game/state/Progress.h"

namespace {
constexpr const char* kCountdown = "NextLevelLoading";
// Levels count from 0: a set of ten would end at 9.
constexpr int kLastLevel = MissionNumbering::kParkingLevelsPerSet - 1;

bool classicSet() { return MenuChoices::MyParkingMode == ParkingMode::classic; }
} // namespace

void MissionCompleted_Dialog_2::OnActivated() {
    Game_Manager& game = *Game_Manager::Instance();
    // The save takes the number of the level just completed, so it has to come before the
    // increment below.
    if (engine::PreferenceStore* prefs = world().prefs())
        Progress::AfterParkingLevel(classicSet(), game.missionNumber, *prefs);
    else
        engine::Log::Error("MissionCompleted_Dialog_2: no preference store; the progress was not saved");
    // Kept in Game_Manager because OnRewardedAdCompleted reads the reward from there.
    game.mission_reward = kParkingReward;
    if (youEarnedText) youEarnedText->text = DialogActions::Dollars(game.mission_reward);
    DialogActions::AddEarning(world(), game.mission_reward);
    ++game.missionNumber;
    DialogActions::FadeOwnUi(*this, 1.0f);
    // Logged with the raised number: the level with index 0 goes out as 1.
    DialogActions::LogEvent(DialogActions::ParkingEvent("Level_Complete", game.missionNumber));
    DialogActions::ShowInterstitialIfAffordable();
    IAdManager::OnRewardedAdCompleteEvent.Add(this, &MissionCompleted_Dialog_2::OnRewardedAdCompleted);
    DialogActions::AskForReviewOnEvenMission(sceneObject(), game.missionNumber);
    StartRoutine(kCountdown, NextLevelLoading());
}

void MissionCompleted_Dialog_2::OnDeactivated() {
    DialogActions::StopAskingForReview(sceneObject());
    // Undoes OnActivated's subscription, so that a video finished after closing pays nothing here.
    IAdManager::OnRewardedAdCompleteEvent.Remove(this, &MissionCompleted_Dialog_2::OnRewardedAdCompleted);
}

engine::Routine MissionCompleted_Dialog_2::NextLevelLoading() {
    if (DialogActions::OfferCompletePanel(NextLevelLoadingText.get(), CompletePanel.get())) co_return;
    while (true) {
        DialogActions::ShowNextLevelCountdown(NextLevelLoadingText.get(), timeToNextLevel);
        co_await engine::WaitSeconds{DialogActions::kCountdownStepSeconds};
        // From 2, the first pass drops to 1 and looks at isNext; the second drops to 0 and goes on
        // without looking.
        if (--timeToNextLevel > 0) {
            if (isNext) co_return; // the buttons take it from here
            continue;
        }
        DialogActions::SetTimeScale(world(), 1.0f);
        // With ten levels, completing index 8 gives 9 and loads on, while completing 9 gives 10
        // and leads to the menu.
        if (Game_Manager::Instance()->missionNumber <= kLastLevel)
            loadNextLevel();
        else
            DialogActions::LoadMenu(world());
        co_return;
    }
}

void MissionCompleted_Dialog_2::OnRewardedAdCompleted() {
    const int reward = Game_Manager::Instance()->mission_reward;
    if (youEarnedText) youEarnedText->text = DialogActions::Dollars(2 * reward);
    DialogActions::AddEarning(world(), 2 * reward);
}

void MissionCompleted_Dialog_2::Buttons(std::string name) {
    if (name == "GoToMenu") {
        DialogActions::SetTimeScale(world(), 1.0f);
        DialogActions::LoadMenu(world());
    } else if (name == "WatchVideoAd") {
        DialogActions::ShowRewardedAd();
    } else if (name == "Next") {
        DialogActions::SetTimeScale(world(), 1.0f);
        // Same limit as in the countdown, written the other way round.
        if (Game_Manager::Instance()->missionNumber > kLastLevel)
            DialogActions::LoadMenu(world());
        else
            loadNextLevel();
    }
}

// Both callers have put the time scale back to 1 before coming here.
void MissionCompleted_Dialog_2::loadNextLevel() {
    DialogActions::FadeOwnUi(*this, 0.0f);
    DialogActions::LoadThroughLoader(world(), DialogActions::kParkingScene);
}

namespace {
// NextLevelLoading is not in the list, as OnActivated starts it directly as a routine.
const auto registered = engine::Reflect<MissionCompleted_Dialog_2>("MissionCompleted_Dialog_2")
                            .Field("youEarnedText", &MissionCompleted_Dialog_2::youEarnedText)
                            .Field("NextLevelLoadingText", &MissionCompleted_Dialog_2::NextLevelLoadingText)
                            .Field("timeToNextLevel", &MissionCompleted_Dialog_2::timeToNextLevel)
                            .Field("CompletePanel", &MissionCompleted_Dialog_2::CompletePanel)
                            .Field("isNext", &MissionCompleted_Dialog_2::isNext)
                            .Op("OnRewardedAdCompleted", &MissionCompleted_Dialog_2::OnRewardedAdCompleted)
                            .Op("Buttons", &MissionCompleted_Dialog_2::Buttons);
} // namespace
