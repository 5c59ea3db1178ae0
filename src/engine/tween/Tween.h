#pragma once

#include <functional>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/time/TimeTypes.h"
#include "engine/tween/Ease.h"

namespace engine {

// One move of a transform's local position, from where it stands when the tween is made to a target, on
// scaled time. A tween whose transform is destroyed stops without completing.
class Tween {
 public:
  Tween(std::weak_ptr<Transform> target, Vector3 from, Vector3 to, Seconds duration, bool snapping);

  Tween& SetEase(Ease ease);
  Tween& OnComplete(std::function<void()> callback);
  bool IsPlaying() const { return !_finished; }
  bool IsComplete() const { return _completed; }
  // Stops the move where it stands, without completing: for a caller that takes the transform over.
  void Kill() { _finished = true; }

  // Moves on by `delta`; true once the tween is over (completed or killed).
  bool Advance(Seconds delta);

 private:
  std::weak_ptr<Transform> _target;
  Vector3 _from;
  Vector3 _to;
  Seconds _duration;
  Seconds _elapsed{0};
  bool _snapping;
  Ease _ease = kDefaultEase;
  std::function<void()> _onComplete;
  bool _finished = false;
  bool _completed = false;
};

using TweenHandle = std::shared_ptr<Tween>;

// Runs every live tween once per frame, in the frame's tween phase.
class TweenRunner {
 public:
  TweenHandle MoveLocal(Transform& target, Vector3 to, Seconds duration, bool snapping = false);
  // Tweens made by completion callbacks join from the next frame on.
  void Advance(Seconds delta);
  std::size_t ActiveCount() const { return _tweens.size(); }

 private:
  std::vector<TweenHandle> _tweens;
};

}  // namespace engine
