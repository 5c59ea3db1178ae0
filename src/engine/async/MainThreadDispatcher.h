#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Hands work from any thread to the main thread, which runs it in the frame's continuations phase.
class MainThreadDispatcher {
 public:
  // The constructing thread becomes the main thread.
  MainThreadDispatcher();
  MainThreadDispatcher(const MainThreadDispatcher&) = delete;
  MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

  // Callable from any thread.
  void Post(std::function<void()> action);

  // On the main thread: runs the actions posted before this call, in posting order. Actions posted while it
  // runs wait for the next call. An action that throws is logged and the rest still run.
  void RunPending();

  bool IsMainThread() const;

 private:
  const std::thread::id _mainThread;
  std::mutex _mutex;
  std::vector<std::function<void()>> _pending;
};

}  // namespace engine
