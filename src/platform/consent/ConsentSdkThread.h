#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace platform::consent {

// The consent SDK's own thread: runs posted work in due-time order after a real-time delay. Work still
// queued at destruction is dropped. Destruction joins the thread, unless it happens on that very thread
// (work that drops the SDK's last owner); then the thread ends by itself right after that work.
class ConsentSdkThread {
 public:
  ConsentSdkThread();
  ~ConsentSdkThread();
  ConsentSdkThread(const ConsentSdkThread&) = delete;
  ConsentSdkThread& operator=(const ConsentSdkThread&) = delete;

  // Callable from any thread. An exception the work throws is logged.
  void Post(std::chrono::milliseconds delay, std::function<void()> work);
  bool IsCurrent() const { return std::this_thread::get_id() == _id; }

 private:
  struct Queue;

  std::shared_ptr<Queue> _queue;
  std::thread _thread;
  std::thread::id _id;
};

}  // namespace platform::consent
