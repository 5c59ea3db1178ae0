#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace engine {

// Thrown where a cancelled operation gives up; ends a forgotten task quietly.
class OperationCanceledError : public std::runtime_error {
 public:
  OperationCanceledError();
};

namespace detail {
class CancellationState;
}

// Keeps one callback registered with a token; disposing (or destroying) it unregisters the callback.
class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(CancellationRegistration&& other) noexcept;
  CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
  ~CancellationRegistration();

  // Afterwards the callback will not start. If it is running on another thread right now, waits until it
  // has returned, so whatever it uses may be freed next; from inside the callback itself, returns at once.
  void Dispose();

 private:
  friend class CancellationToken;
  CancellationRegistration(std::shared_ptr<detail::CancellationState> state, std::uint64_t id);

  std::shared_ptr<detail::CancellationState> _state;
  std::uint64_t _id = 0;
};

// What an operation watches to learn that it should stop. A default-constructed token is never cancelled.
class CancellationToken {
 public:
  CancellationToken() = default;
  // A token that is never cancelled. Given to a wait in a component's routine, it keeps the wait from taking
  // the component's own token, so the routine may run on after the component is destroyed.
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const;
  // Throws OperationCanceledError once cancellation was requested.
  void ThrowIfCancellationRequested() const;
  // False when no cancellation can ever come: no source, or a released source that was not cancelled.
  bool CanBeCanceled() const;

  // `callback` runs once, on the thread that cancels, after the callbacks registered before it. If
  // cancellation was already requested it runs at once, here. An exception it throws is logged.
  [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state);

  std::shared_ptr<detail::CancellationState> _state;
};

// Requests cancellation of every token it handed out. Copies share the same state. Cancel may be called
// from any thread while others register and dispose.
class CancellationSource {
 public:
  CancellationSource();

  CancellationToken Token() const;
  // Only the first call does anything.
  void Cancel();
  bool IsCancellationRequested() const;
  // Ends the source: its callbacks are dropped without running, and a later Cancel does nothing.
  void Release();

 private:
  std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
