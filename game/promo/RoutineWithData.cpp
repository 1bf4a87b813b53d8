#include "game/promo/RoutineWithData.h"

namespace {
std::string nextRoutineName() {
    static unsigned long count = 0;
    return "RoutineWithData#" + std::to_string(++count);
}
} // namespace

RoutineWithData::RoutineWithData(engine::Component& owner, Target targetToRun)
    : result(std::make_shared<std::any>()), target(std::move(targetToRun)) {
    // The caller keeps this object while it waits, so the wait may read the flag through a pointer.
    routine = engine::WaitUntil{[flag = finished_.get()] { return *flag; }};
    owner.StartRoutine(nextRoutineName(), Run(target, result, finished_));
}

engine::Routine RoutineWithData::Run(Target target, std::shared_ptr<std::any> result,
                                     std::shared_ptr<bool> finished) {
    co_await target(result);
    *finished = true;
}
