#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
struct Time;

// Scheduled calls and waiting routines of one world. Both resume in a stable order: calls by due
// time then by the order they were made, routines in the order they were started.
class Scheduler {
  public:
    ~Scheduler();

    void Invoke(Component& owner, std::string op, double due);
    void CancelInvoke(const Component& owner, std::string_view op);
    void CancelInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view op) const;
    void RunDueInvokes(const Time& now);

    void StartRoutine(Component& owner, std::string name, Routine routine, const Time& now);
    void StopRoutine(const Component& owner, std::string_view name);
    void StopRoutines(const Component& owner);
    bool isRoutineRunning(const Component& owner, std::string_view name) const;
    void AdvanceRoutines(const Time& now);
    std::size_t routineCount() const;

  private:
    struct Call {
        Ref<Component> owner;
        const Component* key;
        std::string op;
        double due;
        std::uint64_t order;
    };
    struct Task {
        const Component* owner;
        std::string name;
        Routine::Handle handle;
        bool running = false;
        bool finished = false;
    };
    void stop(Task& task);
    void compact();

    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
    std::deque<Task> tasks_; // deque: references stay valid while routines start routines
    int advancing_ = 0;
};

} // namespace engine
