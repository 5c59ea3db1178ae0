#pragma once

#include <coroutine>
#include <memory>
#include <optional>

#include "engine/async/CancellationToken.h"
#include "engine/time/TimeTypes.h"

namespace engine {

class FrameScheduler;

namespace detail {
class WaitingCoroutine;
}

// What NextFrame, Delay and WaitForSeconds return: a wait on a FrameScheduler (theirs: the running engine's). A token
// that is already cancelled throws at once without suspending; one cancelled during the wait (from any thread) resumes
// the coroutine on the main thread, in a continuations phase, with OperationCanceledError.
//
// A wait given no token, awaited in a routine of a component (a Task whose first argument is the component,
// as in a member coroutine), takes the component's destroyCancellationToken: the routine ends at its next
// wait once the component is destroyed. Elsewhere such a wait is never cancelled.
class SchedulerWait {
 public:
  enum class Kind { NextFrame, UnscaledDelay, ScaledDelay };

  // Throws std::logic_error off the main thread.
  SchedulerWait(FrameScheduler& scheduler, Kind kind, Seconds delay, std::optional<CancellationToken> token);

  // The awaiting routine's owner hands in its token; a wait given one of its own keeps that.
  void AdoptOwnerToken(const CancellationToken& owner) {
    if (!_token) _token = owner;
  }

  bool await_ready() const noexcept { return _token && _token->IsCancellationRequested(); }
  void await_suspend(std::coroutine_handle<> coroutine);
  void await_resume() const;

 private:
  FrameScheduler& _scheduler;
  Kind _kind;
  Seconds _delay;
  std::optional<CancellationToken> _token;
  std::shared_ptr<detail::WaitingCoroutine> _waiting;
};

}  // namespace engine
