#include "engine/async/Awaitables.h"

#include <stdexcept>
#include <utility>

#include "engine/async/FrameScheduler.h"
#include "engine/async/WaitingCoroutine.h"

namespace engine {

SchedulerWait::SchedulerWait(FrameScheduler& scheduler, Kind kind, Seconds delay,
                             std::optional<CancellationToken> token)
    : _scheduler(scheduler), _kind(kind), _delay(delay), _token(std::move(token)) {
  // The scheduler's queues are the main thread's alone; other threads hand their work over first.
  if (!scheduler.Dispatcher().IsMainThread())
    throw std::logic_error("Waiting on the frame scheduler off the main thread");
}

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

}  // namespace engine
