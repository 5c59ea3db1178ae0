#pragma once

#include <atomic>
#include <coroutine>
#include <utility>

#include "engine/async/CancellationToken.h"

namespace engine::detail {

// A coroutine suspended on the frame scheduler. The scheduler's queue entry and the cancellation hand-off
// through the dispatcher share it; it is resumed once, by whichever comes first, always on the main thread.
// Once cancellation was requested, the queue entry gives way to the hand-off.
class WaitingCoroutine {
 public:
  explicit WaitingCoroutine(std::coroutine_handle<> coroutine) : _coroutine(coroutine) {}

  bool IsPending() const { return static_cast<bool>(_coroutine); }
  // Whether the wait ended in cancellation; its awaiter then throws OperationCanceledError.
  bool WasCanceled() const { return _canceled; }

  void WatchCancellation(CancellationRegistration registration) { _registration = std::move(registration); }
  // Any thread: the token's callback marks this before it hands the coroutine to the dispatcher.
  void MarkCancelRequested() { _cancelRequested.store(true, std::memory_order_release); }

  // The queue entry came due. Returns false, resuming nothing, when the dispatcher is to resume it instead.
  bool ResumeUnlessCancelRequested();
  // Ends the wait with OperationCanceledError, if it is still pending.
  void ResumeCanceled();

  // For a coroutine that will never be resumed: stops watching its token, so nothing refers to it any more.
  void Abandon();

 private:
  void ResumeNow();

  std::coroutine_handle<> _coroutine;
  bool _canceled = false;
  std::atomic<bool> _cancelRequested{false};
  CancellationRegistration _registration;
};

}  // namespace engine::detail
