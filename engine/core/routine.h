#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct Time;

// What a suspended routine waits for. Deadlines are fixed when the wait begins.
struct RoutineWait {
    enum class Kind { none, scaled, real, frame, until, routine };
    Kind kind = Kind::none;
    double deadline = 0;
    std::function<bool()> until;
    std::coroutine_handle<> child; // a routine this one waits on (owned)
};

// Awaitables for waiting routines.
struct WaitSeconds {
    double seconds; // scaled time
};
struct WaitRealSeconds {
    double seconds; // real time, independent of the time scale
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A waiting routine: a coroutine that waits scaled seconds, real seconds, a frame, a condition or
// another routine. It runs at once up to its first wait when started; the world's scheduler resumes
// it when its wait is over.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        struct ChildAwaiter {
            bool done;
            bool await_ready() const noexcept { return done; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

    // The clock that waits read while a routine runs; set by the scheduler around every resume.
    static const Time* currentTime;

    // Resumes the routine if its wait is over (or, for a child wait, advances the child).
    // Returns true once the routine has finished.
    static bool Advance(Handle h, const Time& now);
    static void Start(Handle h, const Time& now);

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

} // namespace engine
