#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

// Counts work that the frames wait on and that runs off the main thread, such as a file copy. A headless run
// on the virtual clock paces its frames in real time while any is held, so such work takes as much virtual
// time as it takes real time and a run plays alike on a fast machine and a slow one. A loop that waits for
// such work between frames (an install from the command line) is woken when a step of it ends, rather than
// finding out a pause later.
class OffThreadWork {
 public:
  // Held while the work runs; movable, and counts once however it is moved.
  class Hold {
   public:
    explicit Hold(OffThreadWork& work) : _work(&work) { ++_work->_running; }
    ~Hold() {
      if (_work) --_work->_running;
    }
    Hold(Hold&& other) noexcept : _work(other._work) { other._work = nullptr; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    Hold& operator=(Hold&&) = delete;

   private:
    OffThreadWork* _work;
  };

  [[nodiscard]] Hold Begin() { return Hold(*this); }
  bool Running() const { return _running.load() > 0; }

  // Any thread: a step of the work has ended, so the frame that takes it up can run now.
  void Notify() {
    {
      const std::lock_guard lock(_newsMutex);
      _news = true;
    }
    _newsArrived.notify_all();
  }

  // Main thread: returns once Notify was called since the last return, or after `timeout`.
  void WaitForNews(std::chrono::nanoseconds timeout) {
    std::unique_lock lock(_newsMutex);
    _newsArrived.wait_for(lock, timeout, [this] { return _news; });
    _news = false;
  }

 private:
  std::atomic<int> _running{0};
  std::mutex _newsMutex;
  std::condition_variable _newsArrived;
  bool _news = false;
};

}  // namespace engine
