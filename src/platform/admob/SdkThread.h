#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform::admob {

// The network SDK's own thread: runs posted work in due-time order, after a real-time delay. Work still
// queued at destruction is dropped; the thread is joined.
class SdkThread {
 public:
  SdkThread();
  ~SdkThread();
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  // Callable from any thread. An exception the work throws is logged.
  void Post(std::chrono::milliseconds delay, std::function<void()> work);
  bool IsCurrent() const { return std::this_thread::get_id() == _thread.get_id(); }
  // Blocks until no work is running and none is due now (later work may wait). False after `timeout`.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);

 private:
  using Clock = std::chrono::steady_clock;
  // Due time, then posting order.
  using Key = std::pair<Clock::time_point, std::uint64_t>;

  void Run();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::map<Key, std::function<void()>> _queue;
  std::uint64_t _nextSequence = 0;
  bool _stopping = false;
  bool _running = false;
  std::condition_variable _idle;
  std::thread _thread;  // last: it starts once everything above exists
};

}  // namespace platform::admob
