#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>

#include "engine/web/HttpValidators.h"
#include "engine/web/TransferErrorText.h"

namespace engine::detail {

// How a transfer ended. A transport failure carries response code 0 even when a status line had arrived,
// so a torn body can never pass for a good 200.
struct TransferOutcome {
  std::int64_t responseCode = 0;
  std::string error;
  // A local storage failure of the body, raised to the request's owner.
  std::exception_ptr storageError;
  // What the response named its body by; http(s) only.
  HttpValidators validators = {};
};

// What the main thread and a request's worker share.
class TransferShared {
 public:
  bool IsAbortRequested() const { return _abortRequested.load(std::memory_order_acquire); }
  void RequestAbort();

  float Progress() const { return _progress.load(std::memory_order_relaxed); }
  void SetProgress(float progress) { _progress.store(progress, std::memory_order_relaxed); }

  bool IsDone() const { return _done.load(std::memory_order_acquire); }
  void Finish(TransferOutcome outcome);
  // Valid once IsDone().
  TransferOutcome Outcome() const;

  // The worker's way to be woken from a blocking wait when an abort is requested; empty to unset.
  void SetWake(std::function<void()> wake);

 private:
  std::atomic<bool> _abortRequested{false};
  std::atomic<float> _progress{0};
  std::atomic<bool> _done{false};
  mutable std::mutex _mutex;
  TransferOutcome _outcome;
  std::function<void()> _wake;
};

}  // namespace engine::detail
