#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/SdkClock.h"

namespace platform {

// An SDK stand-in's own thread: runs posted work one piece at a time, in due order on the SDK clock, then in
// posting order. Work still queued at destruction is dropped. Destruction joins the thread, unless it
// happens on that very thread (work that drops the SDK's last owner); then the thread ends by itself right
// after that work.
class SdkThread {
 public:
  // `name` tells the log whose work threw.
  SdkThread(std::shared_ptr<SdkClock> clock, std::string name);
  ~SdkThread();
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  // Callable from any thread. An exception the work throws is logged.
  void Post(std::chrono::milliseconds delay, std::function<void()> work);
  bool IsCurrent() const { return std::this_thread::get_id() == _id; }
  const SdkClock& Clock() const { return *_clock; }
  // Blocks until no work is running and none is due (later work may wait). False after `timeout`.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);

 private:
  class Queue;

  const std::shared_ptr<SdkClock> _clock;
  std::shared_ptr<Queue> _queue;
  std::thread _thread;
  std::thread::id _id;
};

}  // namespace platform
