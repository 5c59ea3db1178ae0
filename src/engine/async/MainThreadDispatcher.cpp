/*
 * Queues actions from any thread under a mutex and runs them in batches, logging what they throw.
 */
#include "engine/async/MainThreadDispatcher.h"

#include <utility>

#include "engine/diagnostics/CallbackGuard.h"

namespace engine {

MainThreadDispatcher::MainThreadDispatcher() : _mainThread(std::this_thread::get_id()) {}

void MainThreadDispatcher::Post(std::function<void()> action) {
  std::lock_guard lock(_mutex);
  _pending.push_back(std::move(action));
}

void MainThreadDispatcher::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(_mutex);
    // Only the swap holds the lock, so a running action can Post without deadlock; its action
    // lands in the emptied queue.
    batch.swap(_pending);
  }
  for (const auto& action : batch) {
    RunGuarded(action, [] { return "Unhandled exception in a main-thread action"; });
  }
}

bool MainThreadDispatcher::IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

}  // namespace engine
