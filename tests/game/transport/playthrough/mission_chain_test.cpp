// A mode's missions played one after the other in one scene, each continued from the complete
// dialog's Next: every mission must be playable as the one before it left the scene.
#include "tests/game/transport/playthrough/mission_player.h"


namespace {

class ModeChain : public MissionPlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(ModeChain, EveryMissionFollowsTheOneBefore) {
    const int first = GetParam() * 9;
    Load(first);
    NoTraffic();
    StartPlaying();
    for (int mission = first; mission < first + 9; ++mission) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        ASSERT_EQ(Game_Manager::Instance()->missionNumber, mission);
        ASSERT_TRUE(Controller().missions[std::size_t(mission)]->activeSelf());
        const Outcome outcome = Play(mission);
        std::printf("chain: mission %2d  left %3d of %3d s\n", mission, outcome.secondsLeft, outcome.countdown);
        ASSERT_TRUE(outcome.completed) << outcome.failure;
        if (mission + 1 < first + 9) {
            ASSERT_TRUE(GoOnToNext(mission)) << "Next did not start the next mission";
        }
    }
}

std::string ModeName(const ::testing::TestParamInfo<int>& info) {
    static const char* const modes[] = {"Sports", "Limo", "Bike", "Dog"};
    return modes[info.param];
}

INSTANTIATE_TEST_SUITE_P(MainScene, ModeChain, ::testing::Values(0, 1, 2, 3), ModeName);

} // namespace
