/*
 * Runs posted work in order on a thread that may outlive the object that started it. The queue,
 * its mutex and the stop flag live in a block shared by the object and the thread, so Run can
 * still lock it after work has destroyed the object. Post and the destructor change the block
 * under its mutex and then wake Run.
 */
#include "platform/consent/ConsentSdkThread.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <utility>

#include "engine/diagnostics/Log.h"

namespace platform::consent {

struct ConsentSdkThread::Queue {
  using Clock = std::chrono::steady_clock;

  std::mutex mutex;
  std::condition_variable wake;
  // Due time, then posting order.
  std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> work;
  std::uint64_t nextSequence = 0;
  bool stopping = false;

  void Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      if (work.empty()) {
        wake.wait(lock);
        continue;
      }
      const auto due = work.begin()->first.first;
      if (Clock::now() < due) {
        wake.wait_until(lock, due);
        continue;
      }
      auto next = std::move(work.begin()->second);
      work.erase(work.begin());
      lock.unlock();
      try {
        next();
      } catch (...) {
        engine::Log::Exception(std::current_exception(), "Consent SDK work");
      }
      // Dropped before the lock is taken again: it may hold the SDK's last owner.
      next = nullptr;
      lock.lock();
    }
  }
};

ConsentSdkThread::ConsentSdkThread() : _queue(std::make_shared<Queue>()) {
  _thread = std::thread([queue = _queue] { queue->Run(); });
  // Kept apart because join and detach both reset the id held in _thread.
  _id = _thread.get_id();
}

ConsentSdkThread::~ConsentSdkThread() {
  std::map<std::pair<Queue::Clock::time_point, std::uint64_t>, std::function<void()>> dropped;
  {
    const std::lock_guard lock(_queue->mutex);
    _queue->stopping = true;
    // Swapped out so that it is released when the destructor ends, without the lock: destroying
    // work may run code that calls Post.
    dropped.swap(_queue->work);
  }
  _queue->wake.notify_all();
  // A thread cannot join itself; once detached, it leaves Run at the next test of `stopping`.
  if (IsCurrent()) {
    _thread.detach();
  } else {
    _thread.join();
  }
}

void ConsentSdkThread::Post(std::chrono::milliseconds delay, std::function<void()> work) {
  {
    const std::lock_guard lock(_queue->mutex);
    if (_queue->stopping) return;
    _queue->work.emplace(std::pair{Queue::Clock::now() + delay, _queue->nextSequence++}, std::move(work));
  }
  _queue->wake.notify_all();
}

}  // namespace platform::consent
