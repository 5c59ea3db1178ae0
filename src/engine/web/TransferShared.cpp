/*
 * Carries an abort request to the worker and the outcome back to the owner, using atomics for the
 * flags and a mutex for the rest.
 */
#include "engine/web/TransferShared.h"

#include <utility>

namespace engine::detail {

void TransferShared::RequestAbort() {
  _abortRequested.store(true, std::memory_order_release);
  std::lock_guard lock(_mutex);
  if (_wake) _wake();
}

void TransferShared::Finish(TransferOutcome outcome) {
  {
    std::lock_guard lock(_mutex);
    _outcome = std::move(outcome);
  }
  // Set after the outcome is stored, so whoever sees IsDone() finds it complete.
  _done.store(true, std::memory_order_release);
}

TransferOutcome TransferShared::Outcome() const {
  std::lock_guard lock(_mutex);
  return _outcome;
}

void TransferShared::SetWake(std::function<void()> wake) {
  std::lock_guard lock(_mutex);
  _wake = std::move(wake);
}

}  // namespace engine::detail
