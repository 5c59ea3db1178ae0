#pragma once

#include <atomic>
#include <cassert>
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/async/Awaitables.h"
#include "engine/async/CancellationToken.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

// Writes the error a forgotten task ended with to the log; OperationCanceledError is a normal way to end.
void ReportForgottenTaskError(std::exception_ptr error);

// The engine's objects derive from std::enable_shared_from_this.
template <class Self>
concept SharedFromThisObject = requires(Self& self) {
  self.weak_from_this().lock();
};

// Components end the waits of their routines when they are destroyed.
template <class Self>
concept EndsRoutinesOnDestroy = requires(const Self& self) {
  { self.destroyCancellationToken() } -> std::same_as<CancellationToken>;
};

class TaskPromiseBase {
 public:
  TaskPromiseBase() = default;

  // Chosen for member coroutines of shared-owned objects, whose first argument is the object: the frame
  // keeps its object alive, so the body never runs on freed memory. A component's routine also takes the
  // component's destroy token for the waits it starts without a token of their own.
  template <SharedFromThisObject Self, class... Parameters>
  explicit TaskPromiseBase(Self& self, Parameters&... /*parameters*/) : _owner(self.weak_from_this().lock()) {
    if constexpr (EndsRoutinesOnDestroy<Self>) _ownerToken = self.destroyCancellationToken();
  }

  template <class Awaitable>
  Awaitable&& await_transform(Awaitable&& awaitable) const {
    if constexpr (std::is_same_v<std::remove_cvref_t<Awaitable>, SchedulerWait>) awaitable.AdoptOwnerToken(_ownerToken);
    return std::forward<Awaitable>(awaitable);
  }

  std::suspend_never initial_suspend() const noexcept { return {}; }

  // Hands control straight to the awaiter, or frees the frame if the Task object is already gone.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> coroutine) const noexcept {
      TaskPromiseBase& promise = coroutine.promise();
      if (promise.MarkOneSideDone()) {
        promise.ReportUnobservedError();
        coroutine.destroy();
        return std::noop_coroutine();
      }
      return promise._continuation ? promise._continuation : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() const noexcept { return {}; }

  void unhandled_exception() noexcept { _error = std::current_exception(); }

  void SetContinuation(std::coroutine_handle<> continuation) noexcept {
    assert(!_continuation && "a task can be awaited only once");
    _continuation = continuation;
  }

  // The frame has two owners, the Task object and the running body; whichever lets go second frees it.
  bool MarkOneSideDone() noexcept { return _oneSideDone.exchange(true, std::memory_order_acq_rel); }

  void ReportUnobservedError() const {
    if (_error) ReportForgottenTaskError(_error);
  }

 protected:
  void RethrowIfFailed() const {
    if (_error) std::rethrow_exception(_error);
  }

 private:
  std::coroutine_handle<> _continuation;
  std::atomic<bool> _oneSideDone{false};
  std::exception_ptr _error;
  std::shared_ptr<const void> _owner;
  // Never cancelled for routines of anything but a component.
  CancellationToken _ownerToken;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
 public:
  using TaskPromiseBase::TaskPromiseBase;

  Task<T> get_return_object() noexcept;

  template <class Value = T>
  requires std::constructible_from<T, Value&&>
  void return_value(Value&& value) { _value.emplace(std::forward<Value>(value)); }

  T TakeResult() {
    RethrowIfFailed();
    return std::move(*_value);
  }

 private:
  std::optional<T> _value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
 public:
  using TaskPromiseBase::TaskPromiseBase;

  Task<void> get_return_object() noexcept;

  void return_void() const noexcept {}

  void TakeResult() const { RethrowIfFailed(); }
};

}  // namespace detail

// An eager coroutine: the body runs at the call until it first suspends. Awaiting it (once) resumes the
// awaiter right when the body ends, with its value or its exception. Dropping a Task whose body still runs
// lets it run on by itself, as Forget does; a finished task is freed with the Task object.
template <class T>
class [[nodiscard]] Task {
  static_assert(!std::is_reference_v<T>, "a Task returns values; wrap references in std::reference_wrapper");

 public:
  using promise_type = detail::TaskPromise<T>;

  Task(Task&& other) noexcept : _coroutine(std::exchange(other._coroutine, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      LetGo();
      _coroutine = std::exchange(other._coroutine, {});
    }
    return *this;
  }
  ~Task() { LetGo(); }

  bool IsCompleted() const { return _coroutine.done(); }

  // The frame lives on by itself and frees itself at the end. An exception it ends with is logged, unless
  // it is OperationCanceledError.
  void Forget() && {
    auto coroutine = std::exchange(_coroutine, {});
    if (coroutine.promise().MarkOneSideDone()) {
      coroutine.promise().ReportUnobservedError();
      coroutine.destroy();
    }
  }

  auto operator co_await() const noexcept {
    struct Awaiter {
      std::coroutine_handle<promise_type> coroutine;
      bool await_ready() const noexcept { return coroutine.done(); }
      void await_suspend(std::coroutine_handle<> awaiting) const noexcept {
        coroutine.promise().SetContinuation(awaiting);
      }
      T await_resume() const { return coroutine.promise().TakeResult(); }
    };
    assert(_coroutine && "awaiting a moved-from task");
    return Awaiter{_coroutine};
  }

  template <class Value>
  requires(!std::is_void_v<T> && std::constructible_from<T, Value>) static Task FromResult(Value value) {
    co_return std::move(value);
  }

  static Task CompletedTask() requires std::is_void_v<T> { co_return; }

 private:
  friend promise_type;
  explicit Task(std::coroutine_handle<promise_type> coroutine) noexcept : _coroutine(coroutine) {}

  void LetGo() noexcept {
    if (_coroutine && _coroutine.promise().MarkOneSideDone()) _coroutine.destroy();
    _coroutine = {};
  }

  std::coroutine_handle<promise_type> _coroutine;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise>::from_promise(*this));
}

}  // namespace detail

}  // namespace engine
