/*
 * Lets coroutines wait for the next frame or for a delay on the running engine's scheduler. The
 * free functions only build a SchedulerWait; co_await then hands the coroutine to the scheduler
 * through await_suspend, and await_resume turns a cancelled wait into an OperationCanceledError
 * inside the routine.
 */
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

// A missing engine or a wrong thread is reported here, when the wait is made. The delay itself is
// passed on only in await_suspend, so it counts from the co_await.
SchedulerWait::SchedulerWait(Kind kind, Seconds delay, std::optional<CancellationToken> token)
    : _scheduler(CurrentScheduler()), _kind(kind), _delay(delay), _token(std::move(token)) {}

void SchedulerWait::await_suspend(std::coroutine_handle<> coroutine) {
  _waiting = std::make_shared<detail::WaitingCoroutine>(coroutine);
  // Both branches yield a temporary, a copy of _token or a default token, which the const
  // reference keeps alive until this function ends.
  const CancellationToken& token = _token ? *_token : CancellationToken();
  switch (_kind) {
    case Kind::NextFrame:
      _scheduler.WaitNextFrame(_waiting, token);
      break;
    case Kind::UnscaledDelay:
      _scheduler.WaitUnscaled(_delay, _waiting, token);
      break;
    case Kind::ScaledDelay:
      _scheduler.WaitScaled(_delay, _waiting, token);
      break;
  }
}

void SchedulerWait::await_resume() const {
  // No wait at all means the token was cancelled before it began.
  if (!_waiting || _waiting->WasCanceled()) throw OperationCanceledError();
}

// The zero delay is a filler: await_suspend does not read it for this kind.
SchedulerWait NextFrame() { return SchedulerWait(SchedulerWait::Kind::NextFrame, Seconds(0), std::nullopt); }

SchedulerWait NextFrame(CancellationToken token) {
  return SchedulerWait(SchedulerWait::Kind::NextFrame, Seconds(0), std::move(token));
}

// Delay runs on unscaled time, WaitForSeconds below on scaled time.
SchedulerWait Delay(Seconds delay) { return SchedulerWait(SchedulerWait::Kind::UnscaledDelay, delay, std::nullopt); }

SchedulerWait Delay(Seconds delay, CancellationToken token) {
  return SchedulerWait(SchedulerWait::Kind::UnscaledDelay, delay, std::move(token));
}

SchedulerWait WaitForSeconds(Seconds delay) {
  return SchedulerWait(SchedulerWait::Kind::ScaledDelay, delay, std::nullopt);
}

SchedulerWait WaitForSeconds(Seconds delay, CancellationToken token) {
  return SchedulerWait(SchedulerWait::Kind::ScaledDelay, delay, std::move(token));
}

}  // namespace engine
