/*
 * Runs an SDK's delayed work on a thread of its own. SdkThread owns the thread, while the work,
 * its lock and both condition variables live in a Queue that the thread shares. Post adds work and
 * signals _wake; Run takes the earliest due piece, runs it unlocked and signals _settled when
 * nothing is due. A clock that follows the engine wakes the queue at each frame and waits on
 * _settled before the frame goes on.
 */
#include "platform/SdkThread.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <utility>

#include "engine/diagnostics/Log.h"

namespace platform {

class SdkThread::Queue : public SdkClock::Waiter {
 public:
  Queue(std::shared_ptr<SdkClock> clock, std::string name) : _clock(std::move(clock)), _name(std::move(name)) {}

  void Post(std::chrono::milliseconds delay, std::function<void()> work) {
    {
      const std::lock_guard lock(_mutex);
      if (_stopping) return;
      // Work posted at 100 ms with a delay of 50 and at 120 ms with a delay of 30 is due at 150 ms
      // both times; the sequence number keeps the first one first.
      _work.emplace(Key{_clock->Now() + delay, _nextSequence++}, std::move(work));
    }
    _wake.notify_all();
  }

  void Stop() {
    // Declared outside the locked block so that the dropped work is destroyed after the unlock:
    // what it captured may run destructors that call back into this queue.
    Work dropped;
    {
      const std::lock_guard lock(_mutex);
      _stopping = true;
      dropped.swap(_work);
    }
    _wake.notify_all();
    _settled.notify_all();
  }

  void Wake() override {
    // Taken so that a thread between its look at the clock and its wait cannot miss the news.
    { const std::lock_guard lock(_mutex); }
    _wake.notify_all();
  }

  bool WaitUntilSettled() override {
    std::unique_lock lock(_mutex);
    if (Settled()) return false;
    _settled.wait(lock, [&] { return Settled(); });
    return true;
  }

  bool WaitUntilSettled(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    // Real-time work comes due without anyone saying so; look again now and then.
    while (!Settled()) {
      if (std::chrono::steady_clock::now() >= giveUp) return false;
      _settled.wait_for(lock, std::chrono::milliseconds(1));
    }
    return true;
  }

  void Run() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
      if (_work.empty() || !_clock->IsDue(_work.begin()->first.first)) {
        _settled.notify_all();
        // Without a real time to wait for, only Post, Wake or Stop ends the wait. Whatever ends
        // it, the loop looks at the queue afresh, as earlier work may have come in.
        const auto wakeAt = _work.empty() ? std::nullopt : _clock->RealTimeOf(_work.begin()->first.first);
        if (wakeAt) {
          _wake.wait_until(lock, *wakeAt);
        } else {
          _wake.wait(lock);
        }
        continue;
      }
      auto next = std::move(_work.begin()->second);
      _work.erase(_work.begin());
      _running = true;
      lock.unlock();
      try {
        next();
      } catch (...) {
        engine::Log::Exception(std::current_exception(), _name);
      }
      // Dropped before the lock is taken again: it may hold the SDK's last owner.
      next = nullptr;
      lock.lock();
      _running = false;
    }
    _settled.notify_all();
  }

 private:
  // Due time, then posting order.
  using Key = std::pair<SdkClock::Duration, std::uint64_t>;
  using Work = std::map<Key, std::function<void()>>;

  // Call with _mutex held. A stopped queue counts as settled, so nobody waits for a thread that is
  // ending.
  bool Settled() const {
    return _stopping || (!_running && (_work.empty() || !_clock->IsDue(_work.begin()->first.first)));
  }

  const std::shared_ptr<SdkClock> _clock;
  const std::string _name;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _settled;
  Work _work;
  std::uint64_t _nextSequence = 0;
  bool _running = false;
  bool _stopping = false;
};

SdkThread::SdkThread(std::shared_ptr<SdkClock> clock, std::string name)
    : _clock(std::move(clock)), _queue(std::make_shared<Queue>(_clock, std::move(name))) {
  _clock->Attach(_queue);
  // The thread holds the queue and not `this`, so Run can finish after a detach, when the
  // SdkThread is gone.
  _thread = std::thread([queue = _queue] { queue->Run(); });
  _id = _thread.get_id();
}

SdkThread::~SdkThread() {
  _queue->Stop();
  if (IsCurrent()) {
    _thread.detach();
  } else {
    _thread.join();
  }
}

void SdkThread::Post(std::chrono::milliseconds delay, std::function<void()> work) {
  _queue->Post(delay, std::move(work));
}

bool SdkThread::WaitUntilIdle(std::chrono::milliseconds timeout) { return _queue->WaitUntilSettled(timeout); }

}  // namespace platform
