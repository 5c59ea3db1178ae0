#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/PhaseHooks.h"

namespace engine {
class Engine;
}

namespace platform {

// The time the SDK stand-ins keep for their latencies, show countdowns and automatic answers, and on which
// their threads wait. The window keeps the real steady clock. A headless run keeps the engine's unscaled
// time instead: the clock moves as each frame begins, and every SDK thread runs the work due by then before
// the frame goes on, so the answers reach the same frames however fast the frames run. Callable from any
// thread.
class SdkClock {
 public:
  // Time since the clock began.
  using Duration = std::chrono::nanoseconds;

  // A thread that waits on the clock, as the clock sees it.
  class Waiter {
   public:
    virtual ~Waiter() = default;
    // The clock has moved: look again at what is due.
    virtual void Wake() = 0;
    // Blocks until no work is running and none is due; true when there was some to wait for.
    virtual bool WaitUntilSettled() = 0;
  };

  // Real time.
  static std::shared_ptr<SdkClock> Steady();
  // The unscaled time of `engine`, which stands at 0 until its first frame. On the engine's main thread; the
  // clock leaves the engine's frames when it goes.
  static std::shared_ptr<SdkClock> FollowEngine(engine::Engine& engine);

  SdkClock(const SdkClock&) = delete;
  SdkClock& operator=(const SdkClock&) = delete;

  Duration Now() const;
  // Whether work due at `due` may run now. Following the engine, work runs only while a frame begins.
  bool IsDue(Duration due) const;
  // When, in real time, work due at `due` becomes due; none when only the engine's next frame can tell.
  std::optional<std::chrono::steady_clock::time_point> RealTimeOf(Duration due) const;
  // `waiter` is woken and waited for at each of the engine's frames while it lives.
  void Attach(std::weak_ptr<Waiter> waiter);

 private:
  explicit SdkClock(bool followsEngine);

  // The engine's main thread, as a frame begins.
  void MoveTo(Duration now);

  const bool _followsEngine;
  const std::chrono::steady_clock::time_point _origin;
  std::atomic<Duration::rep> _engineNow{0};
  std::atomic<bool> _frameBeginning{false};
  std::mutex _mutex;
  std::vector<std::weak_ptr<Waiter>> _waiters;
  engine::PhaseHook _engineFrames;
};

}  // namespace platform
