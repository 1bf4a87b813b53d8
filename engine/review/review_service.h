#pragma once

#include "engine/core/system.h"
#include "engine/core/text_codec.h"

#include <functional>
#include <memory>

namespace engine {

class World;

enum class ReviewErrorCode { NoError, NotAvailable, NetworkError, PlayStoreNotFound, ErrorOther };

template <>
struct EnumNames<ReviewErrorCode> {
    static constexpr EnumName kValues[] = {{"NoError", 0},
                                           {"NotAvailable", 1},
                                           {"NetworkError", 2},
                                           {"PlayStoreNotFound", 3},
                                           {"ErrorOther", 4}};
};

// What the store hands out for one review card; consumed by launching it.
struct ReviewInfo {
    int id = 0;
};

// One asynchronous request to the store's review service. Completed on the main thread.
class ReviewOperation {
  public:
    bool isDone() const { return done_; }
    ReviewErrorCode error() const { return error_; }
    const ReviewInfo& result() const { return result_; }

    void Complete(ReviewErrorCode error, ReviewInfo result = {});

  private:
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    ReviewInfo result_;
};

using ReviewOperationPtr = std::shared_ptr<ReviewOperation>;

// Where review requests go: the store on a phone; on a desktop there is none. Backends complete the
// operations they are given on the main thread, now or at a later frame.
class ReviewBackend {
  public:
    virtual ~ReviewBackend() = default;
    virtual void RequestReviewFlow(ReviewOperationPtr operation) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, ReviewOperationPtr operation) = 0;
};

// The desktop has no store: every request fails with NotAvailable.
class UnavailableReviewBackend : public ReviewBackend {
  public:
    void RequestReviewFlow(ReviewOperationPtr operation) override {
        operation->Complete(ReviewErrorCode::NotAvailable);
    }
    void LaunchReviewFlow(const ReviewInfo&, ReviewOperationPtr operation) override {
        operation->Complete(ReviewErrorCode::NotAvailable);
    }
};

// A client of the review service, as the game makes one per request flow.
class ReviewManager {
  public:
    explicit ReviewManager(std::shared_ptr<ReviewBackend> backend) : backend_(std::move(backend)) {}
    ReviewOperationPtr RequestReviewFlow();
    ReviewOperationPtr LaunchReviewFlow(const ReviewInfo& info);

  private:
    std::shared_ptr<ReviewBackend> backend_;
};

// The review service of a world. Until a backend is set it is the desktop's (nothing available).
class ReviewService : public System {
  public:
    void SetBackend(std::shared_ptr<ReviewBackend> backend);
    std::unique_ptr<ReviewManager> CreateManager() const { return std::make_unique<ReviewManager>(backend_); }

  private:
    std::shared_ptr<ReviewBackend> backend_ = std::make_shared<UnavailableReviewBackend>();
};

ReviewService& ReviewServiceOf(World& world);

} // namespace engine
