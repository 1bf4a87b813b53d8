/*
 * Runs delayed calls by operation name and steps coroutines, both filed under the component that
 * owns them. Calls wait in a list until RunDueInvokes takes out those that are due. A routine
 * becomes a task that StartRoutine runs to its first wait and AdvanceRoutines steps from then on.
 * Routines can be stopped from inside their own code, so stopping marks the task first and frees
 * its coroutine only while it isn't running.
 */
#include "engine/core/scheduler.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() {
    for (Task& t : tasks_)
        if (t.handle) t.handle.destroy();
}

void Scheduler::Invoke(Component& owner, std::string op, double due) {
    // The owner is stored twice: as a Ref, looked up again when the call runs, and as a plain
    // address that cancelling compares without using the object.
    calls_.push_back({&owner, &owner, std::move(op), due, nextOrder_++});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view op) {
    std::erase_if(calls_, [&](const Call& c) { return c.key == &owner && c.op == op; });
}

void Scheduler::CancelInvokes(const Component& owner) {
    std::erase_if(calls_, [&](const Call& c) { return c.key == &owner; });
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view op) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.key == &owner && c.op == op; });
}

void Scheduler::RunDueInvokes(const Time& now) {
    // Due calls leave the list before any of them runs. The operations can then schedule new calls
    // without disturbing the loop, and such a call waits for the next run even if it is due at
    // once.
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now.time + 1e-9) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    // Calls due at 1.0 with orders 5 and 3 and one due at 0.5 with order 9 run as 9, 3, 5.
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Call& call : due) {
        Component* owner = call.owner.get();
        // The component may be gone by now, possibly through a call earlier in this same batch.
        if (!owner) continue;
        const TypeInfo* type = owner->typeInfo();
        const OpInfo* op = type ? type->findOp(call.op) : nullptr;
        if (!op || op->arity != 0) {
            Log::Error("scheduled call " + call.op + " on " + owner->name() +
                       ": no such operation without arguments");
            continue;
        }
        // The operation expects a pointer to the concrete type, so the Component pointer is
        // converted through the type's own cast.
        void* self = type->cast(owner);
        (void)op->call(self, {}, {}); // no arguments to be wrong; a returned value has no one to read it
    }
}

void Scheduler::StartRoutine(Component& owner, std::string name, Routine routine, const Time& now) {
    Routine::Handle h = routine.release();
    if (!h) return;
    Task& task = tasks_.emplace_back(Task{&owner, std::move(name), h});
    // While this is set, a stop only marks the task, because destroying a coroutine that isn't
    // suspended is undefined behaviour.
    task.running = true;
    Routine::Start(h, now);
    task.running = false;
    if (h.done())
        stop(task);
    else if (task.finished)
        stop(task); // stopped while it ran its first steps
}

void Scheduler::stop(Task& task) {
    task.finished = true;
    if (task.running) return; // destroyed once it suspends
    if (task.handle) task.handle.destroy();
    task.handle = {};
}

void Scheduler::StopRoutine(const Component& owner, std::string_view name) {
    // Names need not be unique, so every unfinished routine of this owner with the name is
    // stopped. Entries stay in the deque, which keeps loops over it valid.
    for (Task& t : tasks_)
        if (t.owner == &owner && t.name == name && !t.finished) stop(t);
}

void Scheduler::StopRoutines(const Component& owner) {
    for (Task& t : tasks_)
        if (t.owner == &owner && !t.finished) stop(t);
}

bool Scheduler::isRoutineRunning(const Component& owner, std::string_view name) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [&](const Task& t) { return t.owner == &owner && t.name == name && !t.finished; });
}

std::size_t Scheduler::routineCount() const {
    return std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.finished; });
}

void Scheduler::AdvanceRoutines(const Time& now) {
    ++advancing_;
    // The count is fixed first: with 3 tasks at the start, one added at index 3 during the pass
    // has just run to its first wait and gets its next step in the next pass.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Task& task = tasks_[i];
        if (task.finished || !task.handle) continue;
        task.running = true;
        const bool done = Routine::Advance(task.handle, now);
        task.running = false;
        if (done || task.finished) stop(task);
    }
    --advancing_;
    // Removing entries shifts the others, so it waits until no pass, not even an outer one, is
    // indexing the deque.
    if (advancing_ == 0) compact();
}

void Scheduler::compact() {
    // A task stopped while running is finished but still has its handle, and must stay until that
    // is freed.
    std::erase_if(tasks_, [](const Task& t) { return t.finished && !t.handle; });
}

} // namespace engine
