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

namespace detail {

// The coroutine behind RunOffMainThread, handed a named std::function by a plain function, so no temporary of the
// caller's becomes its parameter.
template <class Result>
engine::Task<Result> RunCallOffMainThread(engine::OffThreadWork& work, std::function<Result()> call) {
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

}  // namespace detail

// A call RunOffMainThread takes: a named one, or a temporary whose destruction does nothing. GCC 12 destroys twice
// what a lambda captured (the members of any aggregate) when the lambda is made in a co_await's operand, whatever
// the callee does with it, so a capturing temporary is refused here rather than freed twice: name it first.
template <class Call, class Result>
concept OffMainThreadCall = std::is_invocable_r_v<Result, Call&> &&
    (std::is_lvalue_reference_v<Call> || std::is_trivially_destructible_v<std::remove_cvref_t<Call>>);

// Runs a blocking call (a flush to disk, say) on a thread of its own, so the main thread's frames go on;
// the task polls it once a frame and ends with the call's result or its exception. Polling through the
// frame scheduler means an engine shutting down meanwhile unwinds the task like any other wait. `work` hears
// when the call has ended. The task keeps its own copy of `call`.
template <class Result, class Call>
requires OffMainThreadCall<Call, Result> engine::Task<Result> RunOffMainThread(engine::OffThreadWork& work,
                                                                               Call&& call) {
  const std::function<Result()> named(std::forward<Call>(call));
  return detail::RunCallOffMainThread<Result>(work, named);
}

}  // namespace Scripts::FileLoaders
