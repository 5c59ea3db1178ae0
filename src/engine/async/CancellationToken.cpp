/*
 * Holds the callback list shared by a source, its tokens and their registrations, and runs it once
 * on cancellation. Register stores a callback under a growing id, Cancel takes callbacks out one
 * at a time and runs them unlocked, and Dispose removes a callback or waits for it to finish. One
 * mutex guards the list, while atomic flags let tokens poll without it. Cancel and Release each
 * end the state for good: later callbacks run at once after Cancel, or are discarded after Release
 * alone.
 */
#include "engine/async/CancellationToken.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/diagnostics/CallbackGuard.h"

namespace engine {

namespace detail {

class CancellationState {
 public:
  bool IsCanceled() const { return _canceled.load(std::memory_order_acquire); }
  // Cancellation outranks release: a state cancelled and then released still answers true.
  bool CanBeCanceled() const { return IsCanceled() || !_released.load(std::memory_order_acquire); }

  // Returns the id to unregister with, or 0 when the callback was not kept (it already ran, or never will).
  std::uint64_t Add(std::function<void()> callback) {
    {
      std::lock_guard lock(_mutex);
      // Checked under the same lock as the insert, so a callback is either in the map for Cancel
      // to drain or run below; none falls between.
      if (!_canceled.load(std::memory_order_relaxed)) {
        if (_released.load(std::memory_order_relaxed)) return 0;
        const std::uint64_t id = _nextId++;
        _callbacks.emplace(id, std::move(callback));
        return id;
      }
    }
    // Runs unlocked, since the callback may register or dispose on this same state and the mutex
    // is not recursive.
    RunCallback(callback);
    return 0;
  }

  void Remove(std::uint64_t id) {
    std::function<void()> removed;  // destroyed after the lock is let go: its captures may unregister too
    std::unique_lock lock(_mutex);
    if (auto node = _callbacks.extract(id)) {
      removed = std::move(node.mapped());
      return;
    }
    if (_cancelingThread == std::this_thread::get_id()) return;  // inside the callback: waiting would deadlock
    // An id missing from the map has run, was dropped, or is running now; only the last case has
    // to wait.
    _callbackFinished.wait(lock, [&] { return _runningId != id; });
  }

  void Cancel() {
    std::unique_lock lock(_mutex);
    if (_canceled.load(std::memory_order_relaxed) || _released.load(std::memory_order_relaxed)) return;
    _cancelingThread = std::this_thread::get_id();
    // Set before draining: from here Add stores nothing more, so the map only shrinks and the loop
    // ends.
    _canceled.store(true, std::memory_order_release);
    while (!_callbacks.empty()) {
      // Looked up afresh each round because the map can change while unlocked: with ids 1, 2 and
      // 3, if callback 1 disposes 3, only 2 still runs.
      auto node = _callbacks.extract(_callbacks.begin());
      _runningId = node.key();
      lock.unlock();
      RunCallback(node.mapped());
      // Freed before a waiting Dispose is let go, so the disposer may free what the callback captured.
      node = {};
      lock.lock();
      _runningId = 0;
      _callbackFinished.notify_all();
    }
  }

  void Release() {
    std::map<std::uint64_t, std::function<void()>> dropped;
    std::lock_guard lock(_mutex);
    _released.store(true, std::memory_order_release);
    dropped.swap(_callbacks);
    // `dropped` is declared first, so it is destroyed after the lock is let go.
  }

 private:
  static void RunCallback(const std::function<void()>& callback) {
    RunGuarded(callback, [] { return "Unhandled exception in a cancellation callback"; });
  }

  std::mutex _mutex;
  std::condition_variable _callbackFinished;
  std::atomic<bool> _canceled{false};
  std::atomic<bool> _released{false};
  std::map<std::uint64_t, std::function<void()>> _callbacks;  // ids grow, so this is registration order
  std::uint64_t _nextId = 1;
  // 0 while no callback runs; ids start at 1, so it matches none.
  std::uint64_t _runningId = 0;
  std::thread::id _cancelingThread;
};

}  // namespace detail

OperationCanceledError::OperationCanceledError() : std::runtime_error("The operation was canceled.") {}

CancellationRegistration::CancellationRegistration(std::shared_ptr<detail::CancellationState> state, std::uint64_t id)
    : _state(std::move(state)), _id(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
  if (this != &other) {
    // May block until the old callback has returned, before the new registration is taken over.
    Dispose();
    _state = std::move(other._state);
    _id = std::exchange(other._id, 0);
  }
  return *this;
}

CancellationRegistration::~CancellationRegistration() { Dispose(); }

void CancellationRegistration::Dispose() {
  if (!_state) return;
  // Both members are cleared first, so a repeated Dispose does nothing; the moved-out pointer
  // keeps the state alive during Remove.
  std::exchange(_state, nullptr)->Remove(std::exchange(_id, 0));
}

CancellationToken::CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

bool CancellationToken::IsCancellationRequested() const { return _state && _state->IsCanceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledError();
}

bool CancellationToken::CanBeCanceled() const { return _state && _state->CanBeCanceled(); }

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!_state) return {};
  const std::uint64_t id = _state->Add(std::move(callback));
  if (id == 0) return {};
  return CancellationRegistration(_state, id);
}

CancellationSource::CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}

CancellationToken CancellationSource::Token() const { return CancellationToken(_state); }

void CancellationSource::Cancel() { _state->Cancel(); }

bool CancellationSource::IsCancellationRequested() const { return _state->IsCanceled(); }

void CancellationSource::Release() { _state->Release(); }

}  // namespace engine
