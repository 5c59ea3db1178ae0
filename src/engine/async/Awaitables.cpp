#include "engine/async/Awaitables.h"

#include <stdexcept>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/async/FrameScheduler.h"
#include "engine/async/WaitingCoroutine.h"

namespace engine {

namespace {

// The running engine's; Engine::Current() throws std::logic_error when none runs.
FrameScheduler& CurrentScheduler() {
  FrameScheduler& scheduler = Engine::Current().scheduler();
  // The scheduler's queues are the main thread's alone; other threads hand their work over first.
  if (!scheduler.Dispatcher().IsMainThread())
    throw std::logic_error("Waiting on the frame scheduler off the main thread");
  return scheduler;
}

}  // namespace

SchedulerWait::SchedulerWait(Kind kind, Seconds delay, CancellationToken token)
    : _scheduler(CurrentScheduler()), _kind(kind), _delay(delay), _token(std::move(token)) {}

void SchedulerWait::await_suspend(std::coroutine_handle<> coroutine) {
  _waiting = std::make_shared<detail::WaitingCoroutine>(coroutine);
  switch (_kind) {
    case Kind::NextFrame: _scheduler.WaitNextFrame(_waiting, _token); break;
    case Kind::UnscaledDelay: _scheduler.WaitUnscaled(_delay, _waiting, _token); break;
    case Kind::ScaledDelay: _scheduler.WaitScaled(_delay, _waiting, _token); break;
  }
}

void SchedulerWait::await_resume() const {
  // No wait at all means the token was cancelled before it began.
  if (!_waiting || _waiting->WasCanceled()) throw OperationCanceledError();
}

SchedulerWait NextFrame(CancellationToken token) {
  return SchedulerWait(SchedulerWait::Kind::NextFrame, Seconds(0), std::move(token));
}

SchedulerWait Delay(Milliseconds delay, CancellationToken token) {
  return SchedulerWait(SchedulerWait::Kind::UnscaledDelay, delay, std::move(token));
}

SchedulerWait WaitForSeconds(Seconds delay, CancellationToken token) {
  return SchedulerWait(SchedulerWait::Kind::ScaledDelay, delay, std::move(token));
}

}  // namespace engine
