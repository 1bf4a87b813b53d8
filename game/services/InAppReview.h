#pragma once

#include "engine/core/component.h"
#include "engine/review/review_service.h"

#include <memory>
#include <optional>

// The store's own review card, asked for each time the component is enabled (the completion dialogs
// enable it after every second level): request the review information, then launch the card with it.
// Disabling it ends the flow under way, so that enabling it again runs exactly one new flow.
class InAppReview : public engine::Component {
  public:
    std::unique_ptr<engine::ReviewManager> _myReviewManager;
    bool IsTryingToAskForReview = false;
    std::optional<engine::ReviewInfo> _myPlayReviewInfo;

    void OnActivated() override;
    void OnDeactivated() override;

    engine::Routine requestFlowOperationRoutine();
    engine::Routine launchFlowOperationRoutine();
};
