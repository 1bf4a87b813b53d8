#include "game/services/InAppReview.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace {

constexpr const char* kRequestRoutine = "requestFlowOperationRoutine";
constexpr const char* kLaunchRoutine = "launchFlowOperationRoutine";

const auto registered = engine::Reflect<InAppReview>("InAppReview")
                            .Field("IsTryingToAskForReview", &InAppReview::IsTryingToAskForReview);

std::string nameOf(engine::ReviewErrorCode error) {
    return engine::TextCodec<engine::ReviewErrorCode>::Format(error);
}

} // namespace

void InAppReview::OnActivated() { StartRoutine(kRequestRoutine, requestFlowOperationRoutine()); }

void InAppReview::OnDeactivated() {
    StopRoutine(kRequestRoutine);
    StopRoutine(kLaunchRoutine);
    IsTryingToAskForReview = false;
}

engine::Routine InAppReview::requestFlowOperationRoutine() {
    engine::Log::Debug("requestFlowOperationRoutine");
    IsTryingToAskForReview = true;
    _myReviewManager = engine::ReviewServiceOf(world()).CreateManager();
    const engine::ReviewOperationPtr request = _myReviewManager->RequestReviewFlow();
    const engine::WaitUntil requestDone{[request] {
        return request->isDone();
    }}; // named: GCC 12 destroys a temporary lambda in co_await twice
    co_await requestDone;
    if (request->error() != engine::ReviewErrorCode::NoError) {
        engine::Log::Debug("review info error: " + nameOf(request->error()));
        IsTryingToAskForReview = false;
        co_return;
    }
    _myPlayReviewInfo = request->result();
    StartRoutine(kLaunchRoutine, launchFlowOperationRoutine());
}

engine::Routine InAppReview::launchFlowOperationRoutine() {
    engine::Log::Debug("launchFlowOperationRoutine");
    const engine::ReviewOperationPtr launch = _myReviewManager->LaunchReviewFlow(*_myPlayReviewInfo);
    const engine::WaitUntil launchDone{[launch] { return launch->isDone(); }};
    co_await launchDone;
    _myPlayReviewInfo.reset();
    if (launch->error() != engine::ReviewErrorCode::NoError) {
        engine::Log::Debug("review launch error: " + nameOf(launch->error()));
        IsTryingToAskForReview = false;
        co_return;
    }
    co_await engine::NextFrame{};
    IsTryingToAskForReview = false;
}
