// Every transport mission can be played from its objective to the mission-complete dialog: by the
// autopilot with half of the countdown to spare, and at a careful person's pace (a reaction time
// late, steering at a key's rate, slowing for every turn) with a quarter to spare.
// scripts/tune-countdowns reads the line each case prints.
#include "tests/game/transport/playthrough/mission_player.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <tuple>

namespace engine {
// The pace by name in a case's parameter, which the test framework would print as bytes.
void PrintTo(AutopilotPace pace, std::ostream* out) {
    *out << (pace == AutopilotPace::human ? "human" : "exact");
}
} // namespace engine

namespace {

using Case = std::tuple<engine::AutopilotPace, int>; // pace, mission

class EveryMission : public MissionPlayerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EveryMission, IsPlayedToTheCompleteDialogWithTimeToSpare) {
    const auto [pace, mission] = GetParam();
    const bool human = pace == engine::AutopilotPace::human;
    pace_ = pace;
    Load(mission);
    UntimedWhenMeasuring(mission);
    NoTraffic();
    StartPlaying();
    const std::string type = Mission(mission).currentMissionType;
    const Outcome outcome = Play(mission);
    std::printf("playthrough: pace %s  mission %2d  %14s  countdown %3d s  left %3d s  %s\n",
                human ? "human" : "exact", mission, type.c_str(), outcome.countdown, outcome.secondsLeft,
                outcome.completed ? "completed" : ("failed: " + outcome.failure).c_str());
    RecordProperty("spare", std::to_string(outcome.spare()));
    ASSERT_TRUE(outcome.completed) << type << " mission " << mission << ": " << outcome.failure;
    EXPECT_GT(Controller().vehicleHealth, 0.0f);
    EXPECT_GE(outcome.spare(), human ? 0.25 : 0.5) << "the countdown is too short";
    EXPECT_LE(outcome.spare(), human ? 0.6 : 0.75) << "the countdown leaves far more time than needed";
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const bool human = std::get<0>(info.param) == engine::AutopilotPace::human;
    return std::string(human ? "HumanPace" : "Autopilot") + "Mission" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(MainScene, EveryMission,
                         ::testing::Combine(::testing::Values(engine::AutopilotPace::exact,
                                                              engine::AutopilotPace::human),
                                            ::testing::Range(0, 36)),
                         CaseName);

} // namespace
