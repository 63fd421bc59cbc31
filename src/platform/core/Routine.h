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
class World;
struct RoutineTask;
struct RoutineQueue;

class Routine {
public:
    // Kept small: a frame of three pointers of its own fits, with the compiler's header, the
    // resume point and the behaviour pointer, in 64 bytes. A failure is kept on the task (one
    // frame of a task runs at a time) and rethrown into each awaiting parent in turn.
    struct promise_type {
        RoutineTask* task = nullptr;  // the top-level sequence this frame belongs to
        // Its entry in a next-frame list while it waits there: stopping it clears the entry.
        std::coroutine_handle<promise_type>* listed = nullptr;
        std::coroutine_handle<promise_type> continuation;  // parent awaiting this one, if nested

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
        void unhandled_exception();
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
        void await_resume() const;
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind : unsigned char { None, Scaled, Unscaled };  // the timed waits

// One running top-level sequence. Tasks live in a pool owned by the world. A next-frame wait
// and its resume do not touch this record (the list holds the waiting frame itself); timed
// waits, starting, stopping and nesting do.
struct alignas(64) RoutineTask {
    Routine::Handle leaf;  // innermost frame: the one waiting, or running, now
    Routine::Handle root;
    RoutineQueue* queue = nullptr;  // the world's waiting lists
    std::exception_ptr error;       // what the innermost failed frame threw
    uint64_t order = 0;  // when a timed wait began: timed waits due together resume in this order
    long long wakeFrame = 0;  // no resume of a timed wait before this frame
    double wakeAt = 0;        // time (scaled or unscaled) to resume at
    Behaviour* owner = nullptr;
    // Next-frame waits already queued for the frame after the one a timed wait began in: when
    // both come due in that frame, the timed wait resumes before the one at this place.
    uint32_t listMark = 0;
    int heapSlot = -1;  // its place in a heap of timed waits, -1 when in none
    WaitKind wait = WaitKind::None;
    bool finished = false;
    bool queued = false;         // held by the resume phase's list of due timed waits
    bool stopRequested = false;  // stopped while running; torn down when it yields
    // Used when a sequence starts, stops or is handed out again.
    uint32_t generation = 1;
    RoutineTask* nextFree = nullptr;
    RoutineTask* ownerPrev = nullptr;  // the owner's sequences, so stopping them touches only those
    RoutineTask* ownerNext = nullptr;
};

// Frames waiting for one frame's resume phase, in the order they began waiting. An entry of a
// sequence stopped while it waits is cleared, not removed, so places stay put.
struct RoutineFrameList {
    Routine::Handle* data = nullptr;
    Routine::Handle* end = nullptr;    // one past the last entry: where the next wait goes
    Routine::Handle* limit = nullptr;  // one past the room
    uint32_t cleared = 0;              // entries cleared since the list was last emptied

    constexpr RoutineFrameList() = default;
    RoutineFrameList(const RoutineFrameList&) = delete;
    RoutineFrameList& operator=(const RoutineFrameList&) = delete;
    constexpr ~RoutineFrameList() { delete[] data; }
    uint32_t size() const { return static_cast<uint32_t>(end - data); }
    bool Holds(const Routine::Handle* entry) const { return entry >= data && entry < end; }
    void Clear() {
        end = data;
        cleared = 0;
    }
    void Swap(RoutineFrameList& o) noexcept {
        std::swap(data, o.data);
        std::swap(end, o.end);
        std::swap(limit, o.limit);
        std::swap(cleared, o.cleared);
    }
};

// The world's waiting sequences. A next-frame wait goes into a plain list, swapped in at the
// start of the next frame (so a wait begun before this frame's resume phase is not resumed in
// it); timed waits go into heaps (World.cpp) so that a frame touches only the sequences due.
struct RoutineQueue {
    // The queue of the world whose sequence runs now (a world sets it around each resume, so a
    // wait needs no pointer of its own); outside a resume, one with no world and no room.
    static RoutineQueue* active;

    RoutineFrameList next;     // waits begun in this frame, resumed in the next
    RoutineFrameList current;  // this frame's, resumed in its resume phase
    // Sequences that ended or were stopped while running and are not yet torn down.
    unsigned pendingEnds = 0;
    // The resume phase walks this frame's list unchecked while its place is below this. Anything
    // the walk must look at (an end or stop while running, a cleared entry) sets it to the list's
    // start (StopWalk), and the walk goes on checking each resume.
    Routine::Handle* walkEnd = nullptr;
    World* world = nullptr;
    uint64_t order = 0;  // last order handed out to a timed wait

    explicit constexpr RoutineQueue(World* owner) : world(owner) {}
    RoutineQueue(const RoutineQueue&) = delete;
    RoutineQueue& operator=(const RoutineQueue&) = delete;
    void BeginFrame() { current.Swap(next); }
    // No wait ends in the frame that started it: it goes onto the next frame's list.
    void WaitFrame(Routine::Handle h) {
        Routine::Handle* entry = next.end;
        if (entry == next.limit) [[unlikely]]
            return GrowAndWait(h);
        next.end = entry + 1;
        *entry = h;
        h.promise().listed = entry;
    }
    // A sequence ended, or was stopped, while it ran: its resumer tears it down.
    void NoteEnd() {
        ++pendingEnds;
        StopWalk();
    }
    void StopWalk() { walkEnd = current.data; }
    // Out of line: grows the list (telling each waiting frame its new place), then adds `h`.
    // Waiting with no world's sequence running throws.
    void GrowAndWait(Routine::Handle h);

    // Sets `active` for as long as it lives.
    struct Activation {
        RoutineQueue* outer;
        explicit Activation(RoutineQueue& q) : outer(std::exchange(active, &q)) {}
        ~Activation() { active = outer; }
        Activation(const Activation&) = delete;
        Activation& operator=(const Activation&) = delete;
    };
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
// Inline: the commonest wait, a store into a list.
struct NextFrame : WaitAwaiterBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        RoutineQueue::active->WaitFrame(h);
    }
};

}  // namespace sg
