#pragma once

#include <atomic>

namespace engine {

// Counts work that the frames wait on and that runs off the main thread, such as a file copy. A headless run
// on the virtual clock paces its frames in real time while any is held, so such work takes as much virtual
// time as it takes real time and a run plays alike on a fast machine and a slow one.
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

 private:
  std::atomic<int> _running{0};
};

}  // namespace engine
