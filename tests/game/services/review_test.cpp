// The store's in-app review flow on the completion dialogs, and the desktop's "not available".
#include "game/scenes/kit/dialog_screens/in_game_dialogs.h"
#include "game/services/InAppReview.h"
#include "tests/game/services/services_world.h"

namespace {

using engine::LogLevel;
using engine::ReviewErrorCode;

// Loads the main scene and finds the review component on the mission complete dialog, where
// enabling it starts the flow. One routine requests the review info from the store, a second
// launches the card with it, and both advance with frames. The review backend in ServicesWorld
// counts requests and launches, can be told to fail either, and can hold its answers back. After a
// flow the component must be disabled before it is enabled again.
struct ReviewWorld : ServicesWorld {
    InAppReview* prompt = nullptr;
    ReviewWorld() {
        Load("MainScene");
        engine::SceneObject* dialog = Find(in_game_dialogs::kMissionComplete);
        prompt = dialog ? dialog->GetComponent<InAppReview>() : nullptr;
    }
    // Enables the review the way the completion dialog does, with its dialog open.
    void Enable() {
        prompt->sceneObject().SetActive(true);
        prompt->setEnabled(true);
    }
};

TEST(InAppReview, RequestsThenLaunchesTheCardEachTimeItIsEnabledWithANewClient) {
    ReviewWorld w;
    ASSERT_NE(w.prompt, nullptr) << "the transport complete dialog carries the review";
    EXPECT_FALSE(w.prompt->enabled());
    const engine::ReviewManager* clients[2] = {};
    for (int flow = 0; flow < 2; ++flow) {
        w.Enable();
        // Read before any frame runs: the client is made at the moment of enabling, and must still
        // be the same one when the flow has ended.
        clients[flow] = w.prompt->_myReviewManager.get();
        w.Frames(3);
        EXPECT_EQ(w.prompt->_myReviewManager.get(), clients[flow]);
        EXPECT_FALSE(w.prompt->IsTryingToAskForReview);
        EXPECT_FALSE(w.prompt->_myPlayReviewInfo) << "the launch consumed it";
        w.prompt->setEnabled(false);
    }
    EXPECT_NE(clients[0], clients[1]);
    EXPECT_EQ(w.review->requests(), 2);
}

TEST(InAppReview, ARequestThatFailsNeverLaunchesAndLaunchErrorsAreLoggedByName) {
    ReviewWorld w;
    w.review->requestError = ReviewErrorCode::NetworkError;
    w.Enable();
    w.Frames(2);
    EXPECT_TRUE(w.Logged(LogLevel::debug, "requestFlowOperationRoutine"));
    EXPECT_TRUE(w.Logged(LogLevel::debug, "review info error: NetworkError"));
    // Has to be checked before the second half of the test, which does log this line into the same
    // capture.
    EXPECT_FALSE(w.Logged(LogLevel::debug, "launchFlowOperationRoutine"));
    EXPECT_EQ(w.review->launches(), 0);
    EXPECT_FALSE(w.prompt->IsTryingToAskForReview);

    w.prompt->setEnabled(false);
    // Now the request succeeds and only the launch fails, so the flow gets one step further than
    // before.
    w.review->requestError = ReviewErrorCode::NoError;
    w.review->launchError = ReviewErrorCode::ErrorOther;
    w.Enable();
    w.Frames(2);
    EXPECT_TRUE(w.Logged(LogLevel::debug, "launchFlowOperationRoutine"));
    EXPECT_TRUE(w.Logged(LogLevel::debug, "review launch error: ErrorOther"));
    // The info is used up by a launch that failed as well, not only by a successful one.
    EXPECT_FALSE(w.prompt->_myPlayReviewInfo);
}

TEST(InAppReview, OnTheDesktopTheStoreIsNotAvailable) {
    ReviewWorld w;
    // Takes the store away before the flow starts; the request then ends with an error like any
    // other instead of hanging.
    engine::ReviewServiceOf(w.world).SetBackend(nullptr);
    w.Enable();
    w.Frames(2);
    EXPECT_TRUE(w.Logged(LogLevel::debug, "review info error: NotAvailable"));
    EXPECT_FALSE(w.prompt->IsTryingToAskForReview);
}

TEST(InAppReview, DisablingItMidFlowStopsBothRoutinesSoAReEnableRunsOneFlow) {
    ReviewWorld w;
    // Holds the answers back, so the flow can be stopped exactly while the launch waits for the
    // store.
    w.review->answerAtOnce = false;
    w.Enable();
    w.Frames(1);
    EXPECT_TRUE(w.prompt->IsTryingToAskForReview);
    w.review->AnswerRequest();
    w.Frames(1); // on to the launch, which waits for the store
    EXPECT_TRUE(w.prompt->isRoutineRunning("launchFlowOperationRoutine"));
    w.prompt->setEnabled(false);
    // No frame runs after disabling, so both routines must stop at once and not at their next
    // step.
    EXPECT_FALSE(w.prompt->isRoutineRunning("launchFlowOperationRoutine"));
    EXPECT_FALSE(w.prompt->isRoutineRunning("requestFlowOperationRoutine"));

    w.Enable();
    w.review->AnswerLaunch(); // the old card ends: nothing waits on it any more
    w.review->AnswerRequest();
    w.Frames(2);
    // Two enables, two requests and two launches: the late answer to the old card set off nothing
    // more.
    EXPECT_EQ(w.review->requests(), 2);
    EXPECT_EQ(w.review->launches(), 2);
    w.review->AnswerLaunch();
    w.Frames(2);
    EXPECT_FALSE(w.prompt->IsTryingToAskForReview);
    EXPECT_EQ(w.review->launches(), 2) << "one flow per enable";
}

} // namespace
