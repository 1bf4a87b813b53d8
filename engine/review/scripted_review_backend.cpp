/*
 * Keeps operations in order of arrival and completes them one at a time, with separate counters
 * marking the next unanswered request and launch.
 */
#include "engine/review/scripted_review_backend.h"

namespace engine {

void ScriptedReviewBackend::RequestReviewFlow(ReviewOperationPtr operation) {
    requests_.push_back(operation);
    // If earlier requests are still waiting, this answers the oldest of them, not the one just
    // added.
    if (answerAtOnce) AnswerRequest(requestError);
}

void ScriptedReviewBackend::LaunchReviewFlow(const ReviewInfo& info, ReviewOperationPtr operation) {
    launches_.push_back(operation);
    launchedInfos_.push_back(info);
    if (answerAtOnce) AnswerLaunch(launchError);
}

void ScriptedReviewBackend::AnswerRequest(ReviewErrorCode error) {
    if (answeredRequests_ >= requests_.size()) return;
    const int id = int(answeredRequests_) + 1; // each card its own
    requests_[answeredRequests_++]->Complete(error, {id});
}

void ScriptedReviewBackend::AnswerLaunch(ReviewErrorCode error) {
    if (answeredLaunches_ >= launches_.size()) return;
    launches_[answeredLaunches_++]->Complete(error);
}

} // namespace engine
