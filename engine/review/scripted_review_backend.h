#pragma once

#include "engine/review/review_service.h"

#include <vector>

namespace engine {

// A review service that tests drive: each request and launch is kept, and completes when the test
// answers it (or at once, with the errors set below, when `answerAtOnce` is true).
class ScriptedReviewBackend : public ReviewBackend {
  public:
    bool answerAtOnce = true;
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;

    void RequestReviewFlow(ReviewOperationPtr operation) override;
    void LaunchReviewFlow(const ReviewInfo& info, ReviewOperationPtr operation) override;

    int requests() const { return int(requests_.size()); }
    int launches() const { return int(launches_.size()); }
    const std::vector<ReviewInfo>& launchedInfos() const { return launchedInfos_; }
    // Completes the oldest unanswered request / launch with `error`.
    void AnswerRequest(ReviewErrorCode error = ReviewErrorCode::NoError);
    void AnswerLaunch(ReviewErrorCode error = ReviewErrorCode::NoError);

  private:
    std::vector<ReviewOperationPtr> requests_, launches_;
    std::vector<ReviewInfo> launchedInfos_;
    std::size_t answeredRequests_ = 0, answeredLaunches_ = 0;
};

} // namespace engine
