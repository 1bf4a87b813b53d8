/*
 * Passes review requests to the backend a world's service holds. A ReviewManager makes an
 * operation, gives it to the backend and returns it, and the caller reads the outcome from it once
 * the backend has called Complete.
 */
#include "engine/review/review_service.h"

#include "engine/core/world.h"

namespace engine {

void ReviewOperation::Complete(ReviewErrorCode error, ReviewInfo result) {
    // The first outcome stands; a second completion changes nothing.
    if (done_) return;
    done_ = true;
    error_ = error;
    result_ = result;
}

ReviewOperationPtr ReviewManager::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    backend_->RequestReviewFlow(operation);
    return operation;
}

ReviewOperationPtr ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    auto operation = std::make_shared<ReviewOperation>();
    backend_->LaunchReviewFlow(info, operation);
    return operation;
}

void ReviewService::SetBackend(std::shared_ptr<ReviewBackend> backend) {
    // Managers created earlier keep the backend they were given.
    backend_ = backend ? std::move(backend) : std::make_shared<UnavailableReviewBackend>();
}

ReviewService& ReviewServiceOf(World& world) {
    if (auto* system = world.system<ReviewService>()) return *system;
    return world.AddSystem<ReviewService>();
}

} // namespace engine
