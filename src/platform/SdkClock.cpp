#include "platform/SdkClock.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

namespace platform {

std::shared_ptr<SdkClock> SdkClock::Steady() { return std::shared_ptr<SdkClock>(new SdkClock(false)); }

std::shared_ptr<SdkClock> SdkClock::FollowEngine(engine::Engine& engine) {
  auto clock = std::shared_ptr<SdkClock>(new SdkClock(true));
  // Input is sampled first in a frame; the SDKs' hand-offs then reach this frame's continuations.
  // Weak: the clock's last owner may let go of it on an SDK thread while a frame begins.
  clock->_engineFrames = engine.AddPhaseHook(engine::FramePhase::SampleInput, [&engine, weak = std::weak_ptr(clock)] {
    if (const auto alive = weak.lock())
      alive->MoveTo(std::chrono::duration_cast<Duration>(engine.clock().unscaledTime()));
  });
  return clock;
}

SdkClock::SdkClock(bool followsEngine) : _followsEngine(followsEngine), _origin(std::chrono::steady_clock::now()) {}

SdkClock::Duration SdkClock::Now() const {
  if (_followsEngine) return Duration(_engineNow.load());
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - _origin);
}

bool SdkClock::IsDue(Duration due) const {
  if (_followsEngine && !_frameBeginning.load()) return false;
  return due <= Now();
}

std::optional<std::chrono::steady_clock::time_point> SdkClock::RealTimeOf(Duration due) const {
  if (_followsEngine) return std::nullopt;
  return _origin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(due);
}

void SdkClock::Attach(std::weak_ptr<Waiter> waiter) {
  const std::lock_guard lock(_mutex);
  std::erase_if(_waiters, [](const std::weak_ptr<Waiter>& attached) { return attached.expired(); });
  _waiters.push_back(std::move(waiter));
}

void SdkClock::MoveTo(Duration now) {
  std::vector<std::shared_ptr<Waiter>> waiters;
  {
    const std::lock_guard lock(_mutex);
    for (const auto& weak : _waiters)
      if (auto waiter = weak.lock()) waiters.push_back(std::move(waiter));
  }
  _engineNow.store(now.count());
  _frameBeginning.store(true);
  for (const auto& waiter : waiters) waiter->Wake();
  // Work on one SDK thread may post to another; done once a whole round found nothing to wait for.
  for (bool waited = true; waited;) {
    waited = false;
    for (const auto& waiter : waiters) waited = waiter->WaitUntilSettled() || waited;
  }
  _frameBeginning.store(false);
}

}  // namespace platform
