#pragma once
// Timed sequences on C++20 coroutines. A behaviour operation returns a Routine and awaits
//   co_await Seconds(s);      // scaled game time
//   co_await RealSeconds(s);  // unscaled time
//   co_await NextFrame();     // the next frame's resume phase
//   co_await OtherRoutine();  // runs a nested routine to its end
// Starting one (Behaviour::StartCoroutine) runs it at once up to its first wait. A routine
// belongs to the behaviour that started it and ends when that behaviour's object is
// deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Pool.h"

namespace sg {

class Behaviour;
struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;           // the top-level sequence this frame belongs to
        std::coroutine_handle<> continuation;  // parent awaiting this one, if nested
        std::exception_ptr error;

        // Frames come from the size-class pools: starting a sequence reuses a freed frame.
        static void* operator new(std::size_t size) { return Pool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { Pool::Free(p, size); }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested, to its end.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
        void await_resume();
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind : unsigned char { None, Frame, Scaled, Unscaled };

// One running top-level sequence. Tasks live in a pool owned by the world; a resume touches
// only this record and the coroutine frame, so resuming allocates nothing.
struct RoutineTask {
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // innermost suspended frame, resumed next
    Behaviour* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;        // time (scaled or unscaled) to resume at
    long long wakeFrame = 0;  // frame to resume at, for NextFrame
    bool finished = false;
    bool queued = false;         // in the world's waiting list
    bool stopRequested = false;  // stopped while running; torn down when it yields
    uint32_t generation = 1;
    RoutineTask* nextFree = nullptr;
    RoutineTask* ownerPrev = nullptr;  // the owner's sequences, so stopping them touches only those
    RoutineTask* ownerNext = nullptr;
};

// What StartCoroutine returns: stops the sequence if it still runs.
struct Coroutine {
    RoutineTask* task = nullptr;
    uint32_t generation = 0;
    bool running() const { return task && task->generation == generation && !task->finished; }
};

struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct Seconds : WaitAwaiterBase {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
struct RealSeconds : WaitAwaiterBase {
    explicit RealSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
struct NextFrame : WaitAwaiterBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

}  // namespace sg
