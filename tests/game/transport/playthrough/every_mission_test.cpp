// Every transport mission can be played from its objective to the mission-complete dialog by a
// careful driver, with about a third of the countdown to spare.
#include "tests/game/transport/playthrough/mission_player.h"

#include <iomanip>
#include <sstream>

namespace {

class EveryMission : public MissionPlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMission, IsPlayedToTheCompleteDialog) {
    const int mission = GetParam();
    Load(mission);
    NoTraffic();
    StartPlaying();
    const std::string type = Mission(mission).currentMissionType;
    const Outcome outcome = Play(mission);
    std::ostringstream line;
    line << "mission " << std::setw(2) << mission << "  " << std::setw(14) << type << "  countdown "
         << outcome.countdown << " s  left " << outcome.secondsLeft << " s  spare " << std::fixed
         << std::setprecision(2) << outcome.spare();
    std::printf("%s\n", line.str().c_str());
    RecordProperty("spare", std::to_string(outcome.spare()));
    ASSERT_TRUE(outcome.completed) << type << " mission " << mission << ": " << outcome.failure;
    EXPECT_GT(Controller().vehicleHealth, 0.0f);
    // A good driver has a third or so of the countdown to spare; the autopilot drives carefully.
    EXPECT_GE(outcome.spare(), 0.2) << "the countdown is too short for a careful driver";
    EXPECT_LE(outcome.spare(), 0.55) << "the countdown leaves far more time than a player needs";
}

INSTANTIATE_TEST_SUITE_P(MainScene, EveryMission, ::testing::Range(0, 36),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Mission" + std::to_string(info.param);
                         });

} // namespace
