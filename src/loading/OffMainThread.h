#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/runtime/OffThreadWork.h"
#include "engine/runtime/RunningEngine.h"

namespace Scripts::FileLoaders {

// Runs a blocking call (a flush to disk, say) on a thread of its own, so the main thread's frames go on;
// the task polls it once a frame and ends with the call's result or its exception. Polling through the
// frame scheduler means an engine shutting down meanwhile unwinds the task like any other wait. `work` hears
// when the call has ended.
template <class Result>
engine::Task<Result> RunOffMainThread(engine::OffThreadWork& work, std::function<Result()> call) {
  struct Outcome {
    std::atomic<bool> done{false};
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
    std::exception_ptr error;
  };
  const auto outcome = std::make_shared<Outcome>();
  std::thread worker([outcome, &work, call = std::move(call)] {
    try {
      if constexpr (std::is_void_v<Result>)
        call();
      else
        outcome->result.emplace(call());
    } catch (...) {
      outcome->error = std::current_exception();
    }
    outcome->done.store(true, std::memory_order_release);
    work.Notify();
  });
  struct Joiner {
    std::thread& thread;
    ~Joiner() { thread.join(); }
  } const joiner{worker};
  while (!outcome->done.load(std::memory_order_acquire)) co_await engine::NextFrame();
  if (outcome->error) std::rethrow_exception(outcome->error);
  if constexpr (!std::is_void_v<Result>) co_return std::move(*outcome->result);
}

}  // namespace Scripts::FileLoaders
