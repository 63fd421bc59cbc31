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

void detail::WaitedWithoutStart() {
    throw PlatformError("a timed sequence waited without being started by a behaviour");
}

void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    World::Current().Suspend(detail::TaskOf(h), h, WaitKind::Scaled, seconds);
}
void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    World::Current().Suspend(detail::TaskOf(h), h, WaitKind::Unscaled, seconds);
}

}  // namespace sg
