/*
 * Passes a component's requests on to its scene object and world. Delayed calls and routines are
 * kept by the world's scheduler, filed under this component, and the calls here reach it through
 * object_, which must be set first.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() { endLife(); }

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the call, so that SyncLiveness sees the new value.
    enabled_ = enabled;
    world().SyncLiveness(*this);
}

void Component::Invoke(std::string op, float delay) {
    World& w = world();
    // The scheduler gets a due time, not a delay: 2.5 seconds asked for at time 10 is due at 12.5.
    w.scheduler().Invoke(*this, std::move(op), w.time().time + delay);
}

void Component::CancelInvoke(std::string_view op) { world().scheduler().CancelInvoke(*this, op); }
void Component::CancelInvoke() { world().scheduler().CancelInvokes(*this); }
bool Component::IsInvoking(std::string_view op) const { return world().scheduler().IsInvoking(*this, op); }

void Component::StartRoutine(std::string name, Routine routine) {
    // enabled_ is not tested, so a disabled component on an active object can still start a
    // routine.
    if (!object_->activeInHierarchy() || destroyed_) {
        Log::Warning("routine " + name + " not started: " + object_->name() + " is inactive");
        return;
    }
    World& w = world();
    w.scheduler().StartRoutine(*this, std::move(name), std::move(routine), w.time());
}

void Component::StopRoutine(std::string_view name) { world().scheduler().StopRoutine(*this, name); }
void Component::StopAllRoutines() { world().scheduler().StopRoutines(*this); }
bool Component::isRoutineRunning(std::string_view name) const {
    return world().scheduler().isRoutineRunning(*this, name);
}

} // namespace engine
