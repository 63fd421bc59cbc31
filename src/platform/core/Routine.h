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
#include <vector>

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

struct RoutineQueue;

// One running top-level sequence. Tasks live in a pool owned by the world; a resume touches
// only this record's first cache line and the coroutine frame, so resuming allocates nothing.
struct alignas(64) RoutineTask {
    // What a resume reads and writes, in one 64-byte line.
    std::coroutine_handle<> leaf;  // innermost suspended frame, resumed next
    Routine::Handle root;
    RoutineQueue* queue = nullptr;  // the world's waiting lists
    uint64_t order = 0;       // when it began waiting: sequences due together resume in this order
    long long wakeFrame = 0;  // no resume before this frame
    double wakeAt = 0;        // time (scaled or unscaled) to resume at
    Behaviour* owner = nullptr;
    int heapSlot = -1;  // its place in a heap of timed waits, -1 when in none
    WaitKind wait = WaitKind::None;
    bool finished = false;
    bool queued = false;         // held by a list of the resume phase (freed when it comes up)
    bool stopRequested = false;  // stopped while running; torn down when it yields
    // Used when a sequence starts, stops or is handed out again.
    uint32_t generation = 1;
    RoutineTask* nextFree = nullptr;
    RoutineTask* ownerPrev = nullptr;  // the owner's sequences, so stopping them touches only those
    RoutineTask* ownerNext = nullptr;
};

// The world's waiting sequences. A next-frame wait goes into a plain list (one per frame
// parity, so a wait begun before this frame's resume phase is not resumed in it); timed waits
// go into heaps (World.cpp) so that a frame touches only the sequences that are due.
struct RoutineQueue {
    std::vector<RoutineTask*> frames[2];  // [parity of the frame they resume in]
    long long frame = 0;                  // the world's current frame
    uint64_t order = 0;                   // last order handed out

    void WaitFrame(RoutineTask* t, std::coroutine_handle<> leaf) {
        t->leaf = leaf;
        t->wait = WaitKind::Frame;
        t->order = ++order;
        // No wait ends in the frame that started it.
        t->wakeFrame = frame + 1;
        t->queued = true;
        frames[(frame + 1) & 1].push_back(t);
    }
};

namespace detail {
[[noreturn]] void WaitedWithoutStart();
inline RoutineTask* TaskOf(std::coroutine_handle<Routine::promise_type> h) {
    RoutineTask* t = h.promise().task;
    if (!t) [[unlikely]]
        WaitedWithoutStart();
    return t;
}
}  // namespace detail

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
// Inline: the commonest wait, a push onto a list.
struct NextFrame : WaitAwaiterBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        RoutineTask* t = detail::TaskOf(h);
        t->queue->WaitFrame(t, h);
    }
};

}  // namespace sg
