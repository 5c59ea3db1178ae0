#include "engine/async/WaitingCoroutine.h"

namespace engine::detail {

bool WaitingCoroutine::ResumeUnlessCancelRequested() {
  if (!IsPending()) return true;
  // Waits for a callback running elsewhere right now, so the mark below is final: either the callback has
  // handed the coroutine to the dispatcher, or it never will.
  _registration.Dispose();
  if (_cancelRequested.load(std::memory_order_acquire)) return false;
  ResumeNow();
  return true;
}

void WaitingCoroutine::ResumeCanceled() {
  if (!IsPending()) return;
  _registration.Dispose();
  _canceled = true;
  ResumeNow();
}

void WaitingCoroutine::Abandon() {
  _registration.Dispose();
  _coroutine = {};
}

void WaitingCoroutine::ResumeNow() { std::exchange(_coroutine, {}).resume(); }

}  // namespace engine::detail
