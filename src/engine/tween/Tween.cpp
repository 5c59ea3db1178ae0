/*
 * Moves transforms over time: the runner makes the tweens, steps each one on every Advance and
 * drops those that report they are over, while a tween turns its elapsed time into an eased
 * position. A tween holds its transform weakly, so it does not keep it alive.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CallbackDescription.h"
#include "engine/diagnostics/CallbackGuard.h"

namespace engine {

Tween::Tween(std::weak_ptr<Transform> target, Vector3 from, Vector3 to, Seconds duration, bool snapping)
    : _target(std::move(target)),
      _from(from),
      _to(to),
      _duration(std::max(duration, Seconds{0})),
      _snapping(snapping) {}

Tween& Tween::SetEase(Ease ease) {
  _ease = ease;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  _onComplete = std::move(callback);
  return *this;
}

bool Tween::Advance(Seconds delta) {
  if (_finished) return true;
  auto target = _target.lock();
  if (!Exists(target)) {
    _finished = true;
    return true;
  }
  _elapsed += delta;
  // A zero duration ends on the first step, without a division by zero. With 0.5 s elapsed of 2 s
  // progress is 0.25; anything past the end is cut to 1.
  const float progress = _duration.count() > 0 ? static_cast<float>(std::min(_elapsed / _duration, 1.0)) : 1.0f;
  // Interpolating at the very end can miss the target by a rounding step; the end is the target itself.
  Vector3 position = progress < 1 ? Vector3::LerpUnclamped(_from, _to, Evaluate(_ease, progress)) : _to;
  if (_snapping) position = {std::round(position.x), std::round(position.y), std::round(position.z)};
  target->localPosition = position;
  if (progress < 1) return false;
  // Set before the callback runs, so a callback that asks this tween already finds it complete.
  _finished = true;
  _completed = true;
  if (_onComplete)
    RunGuarded(_onComplete, [&] { return DescribeCallback(*target, "the completion callback of a tween moving"); });
  return true;
}

TweenHandle TweenRunner::MoveLocal(Transform& target, Vector3 to, Seconds duration, bool snapping) {
  auto tween = std::make_shared<Tween>(std::static_pointer_cast<Transform>(target.shared_from_this()),
                                       target.localPosition, to, duration, snapping);
  _tweens.push_back(tween);
  return tween;
}

void TweenRunner::Advance(Seconds delta) {
  // The list is moved out first because a completion callback may call MoveLocal, and a push into
  // the vector being walked could invalidate the walk.
  auto running = std::move(_tweens);
  _tweens.clear();
  std::erase_if(running, [delta](const TweenHandle& tween) { return tween->Advance(delta); });
  // Keep the order of creation: the survivors first, then what callbacks started meanwhile.
  running.insert(running.end(), _tweens.begin(), _tweens.end());
  _tweens = std::move(running);
}

}  // namespace engine
