/*
 * Moves control between nested coroutine frames and hands waits to the world. Awaiting a routine
 * makes it the task's leaf and jumps straight into it; when it ends, the leaf and control go back
 * to the parent. An exception is parked in the task and rethrown by the parent's await_resume.
 * Timed waits go to World::Suspend, next-frame waits to a growing list.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace sg {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (auto parent = p.continuation) {
        if (p.task) p.task->leaf = parent;
        return parent;
    }
    // A top-level sequence ended: whoever resumed it tears it down once the resume returns.
    RoutineQueue::active->NoteEnd();
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    if (!task) throw;  // resumed by hand, never started: the caller gets it
    task->error = std::current_exception();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& c = child.promise();
    c.task = parent.promise().task;
    c.continuation = parent;
    if (c.task) c.task->leaf = child;
    return child;
}

void Routine::Awaiter::await_resume() const {
    // The nested routine failed: the failure goes on in the parent, as if it threw there.
    if (RoutineTask* t = child ? child.promise().task : nullptr; t && t->error)
        std::rethrow_exception(std::exchange(t->error, nullptr));
}

namespace {
RoutineQueue* UnstartedQueue() {
    // With no room, the first wait outside a resume finds end equal to limit and lands in
    // GrowAndWait, which throws for want of a world.
    static RoutineQueue none(nullptr);
    return &none;
}
}  // namespace

RoutineQueue* RoutineQueue::active = UnstartedQueue();

void RoutineQueue::GrowAndWait(Routine::Handle h) {
    if (!world) detail::WaitedWithoutStart();
    RoutineFrameList& list = next;
    const uint32_t size = list.size();
    const uint32_t grown =
        std::max<uint32_t>(64, static_cast<uint32_t>(list.limit - list.data) * 2);
    // The room doubles from 64 on: a full list of 64 moves to 128. A waiting frame keeps its
    // entry's address in `listed`, so that is renewed before the old array goes; cleared entries
    // have no promise to tell.
    auto* moved = new Routine::Handle[grown];
    for (uint32_t i = 0; i < size; ++i) {
        moved[i] = list.data[i];
        if (moved[i]) moved[i].promise().listed = &moved[i];
    }
    delete[] list.data;
    list.data = moved;
    list.end = moved + size;
    list.limit = moved + grown;
    WaitFrame(h);
}

void detail::WaitedWithoutStart() {
    throw PlatformError("a timed sequence waited without being started by a behaviour");
}

void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineTask* t = detail::TaskOf(h);
    t->queue->world->Suspend(t, h, WaitKind::Scaled, seconds);
}
void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    RoutineTask* t = detail::TaskOf(h);
    t->queue->world->Suspend(t, h, WaitKind::Unscaled, seconds);
}

}  // namespace sg
