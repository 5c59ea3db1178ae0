#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/time/TimeTypes.h"

namespace engine {

class CancellationToken;
class SchedulerWait;

namespace detail {
class WaitingCoroutine;
// A due time, then the registration order among equal due times.
using DueKey = std::pair<Seconds, std::uint64_t>;
}  // namespace detail

// Identifies one scaled timer for FrameScheduler::Cancel. A default handle names no timer.
class TimerHandle {
 public:
  TimerHandle() = default;

 private:
  friend class FrameScheduler;
  explicit TimerHandle(detail::DueKey key) : _key(key) {}

  detail::DueKey _key{Seconds(0), 0};
};

// The main thread's scheduler: it resumes waiting coroutines and runs timed callbacks in the two frame
// phases it owns. Everything it runs, runs on the main thread.
class FrameScheduler {
 public:
  FrameScheduler();
  // Shuts down.
  ~FrameScheduler();
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;

  MainThreadDispatcher& Dispatcher() { return _dispatcher; }

  // Scaled game time stands still while the time scale is 0; unscaled time always runs.
  void BeginFrame(Seconds scaledNow, Seconds unscaledNow);
  Seconds ScaledNow() const { return _scaledNow; }
  Seconds UnscaledNow() const { return _unscaledNow; }

  // In this order: coroutines that awaited the next frame before this frame's BeginFrame (without one,
  // before this call), unscaled delays now due (by due time, then registration), then the dispatcher's
  // pending actions.
  void RunContinuations();

  // Scaled timers now due, by due time then registration. Timers added meanwhile wait for the next call.
  void RunTimed();

  // Runs `action` in the first RunTimed at or after scaledNow + delay. An exception it throws is logged.
  TimerHandle ScheduleScaled(Seconds delay, std::function<void()> action);
  // Does nothing for a timer that already ran or was cancelled.
  void Cancel(TimerHandle timer);

  // Resumes every waiting coroutine with OperationCanceledError so it unwinds and frees its frame, for a
  // few rounds in case it waits again while unwinding, and drops the timers.
  void Shutdown();

 private:
  friend class SchedulerWait;

  using DueKey = detail::DueKey;
  using Waiting = std::shared_ptr<detail::WaitingCoroutine>;

  // A routine wait on scaled time (`waiting`) or a timed callback (`action`).
  struct ScaledTimer {
    std::function<void()> action;
    Waiting waiting;
  };

  void WaitNextFrame(const Waiting& waiting, const CancellationToken& token);
  void WaitUnscaled(Seconds delay, const Waiting& waiting, const CancellationToken& token);
  void WaitScaled(Seconds delay, const Waiting& waiting, const CancellationToken& token);
  // Cancelling hands the waiting coroutine to the dispatcher, which drops its queue entry and resumes it.
  void WakeOnCancel(const Waiting& waiting, const CancellationToken& token, std::function<void()> dropEntry);
  // For a queue entry that came due.
  void Wake(const Waiting& waiting);
  DueKey NextKey(Seconds due) { return {due, _nextSequence++}; }
  std::vector<Waiting> TakeAllWaiting();

  MainThreadDispatcher _dispatcher;
  Seconds _scaledNow{0};
  Seconds _unscaledNow{0};
  std::uint64_t _nextSequence = 1;
  std::vector<Waiting> _nextFrame;
  std::vector<Waiting> _nextFrameDue;  // the next-frame waits already pending when this frame began
  bool _frameBegun = false;
  std::map<DueKey, Waiting> _unscaledWaits;
  std::map<DueKey, ScaledTimer> _scaledTimers;
  // Cancelled waits whose entry came due before the dispatcher resumed them; kept so Shutdown reaches them.
  std::vector<Waiting> _handedToDispatcher;
};

}  // namespace engine
