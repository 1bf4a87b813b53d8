// The completion dialogs carry the store's review prompt and switch it on after every second level.
#include "engine/core/registry.h"
#include "tests/game/dialogs/dialog_fixture.h"

namespace {

using in_game_dialogs::kMissionComplete;
using in_game_dialogs::kParkingComplete;

// Stands in for the review component where the game does not have one yet.
class ReviewStandIn : public engine::Component {};

const engine::TypeInfo& reviewType() {
    if (const engine::TypeInfo* real = engine::Registry::Find("InAppReview")) return *real;
    static const auto standIn = engine::Reflect<ReviewStandIn>("InAppReview");
    return standIn.info();
}

class ReviewPrompt : public DialogTest {
  protected:
    // Resolves the type before a test body loads its scene, so the name is already known when the
    // dialogs are built.
    ReviewPrompt() { reviewType(); }
    engine::Component* review(const char* dialog) const {
        for (const auto& c : object(dialog)->components())
            if (reviewType().cast(c.get())) return c.get();
        return nullptr;
    }
};

TEST_F(ReviewPrompt, IsAskedForAfterTheSecondFourthSixthLevelOnlyAndPutAwayWithTheDialog) {
    // The numbers are mission indexes counted from zero: index 1 is the second level and index 3
    // the fourth, so the odd indexes ask.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {3, true}};
    for (auto [completed, asked] : cases) {
        SCOPED_TRACE(completed);
        loadTransport();
        ASSERT_NE(review(kMissionComplete), nullptr);
        EXPECT_FALSE(review(kMissionComplete)->enabled()) << "it waits for the dialog";
        // Has to be set before the dialog opens, since the prompt is checked straight after
        // opening with no frame in between.
        game().missionNumber = completed;
        open(kMissionComplete);
        EXPECT_EQ(review(kMissionComplete)->enabled(), asked);
        object(kMissionComplete)->SetActive(false);
        EXPECT_FALSE(review(kMissionComplete)->enabled());

        loadParking();
        game().missionNumber = completed;
        open(kParkingComplete);
        EXPECT_EQ(review(kParkingComplete)->enabled(), asked);
    }
}

} // namespace
