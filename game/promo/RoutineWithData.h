#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

// Runs a waiting routine on an owner component and keeps the last value it produced. The target
// produces values by assigning them to the slot it is given; a caller waits on `routine` and then
// reads `result`. The slot is shared, so a result outlives a stopped owner.
class RoutineWithData {
  public:
    using Target = std::function<engine::Routine(std::shared_ptr<std::any> produce)>;

    // Starts Run() on `owner` at once.
    RoutineWithData(engine::Component& owner, Target target);

    engine::WaitUntil routine;        // what a caller waits on: the target has finished
    std::shared_ptr<std::any> result; // the last value produced (empty until one is)
    Target target;

  private:
    std::shared_ptr<bool> finished_ = std::make_shared<bool>(false);
    static engine::Routine Run(Target target, std::shared_ptr<std::any> result,
                               std::shared_ptr<bool> finished);
};
