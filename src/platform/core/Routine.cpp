#include "platform/core/Routine.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace sg {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (auto parent = h.promise().continuation) return parent;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    if (child.promise().task) child.promise().task->leaf = child;
    return child;
}

void Routine::Awaiter::await_resume() {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

namespace {
RoutineTask* TaskOf(std::coroutine_handle<Routine::promise_type> h) {
    RoutineTask* t = h.promise().task;
    if (!t) throw PlatformError("a timed sequence waited without being started by a behaviour");
    return t;
}
}  // namespace

void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    World::Current().Suspend(TaskOf(h), h, WaitKind::Scaled, seconds);
}
void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    World::Current().Suspend(TaskOf(h), h, WaitKind::Unscaled, seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    World::Current().Suspend(TaskOf(h), h, WaitKind::Frame, 0);
}

}  // namespace sg
