/*
 * Forwards each free function to the matching part of the engine that Engine::Current() finds at
 * the moment of the call. Nothing is cached between calls, so they follow whichever engine is
 * running. The waits differ only in the kind of wait, the delay and the optional cancellation
 * token handed to the scheduler.
 */
#include "engine/runtime/RunningEngine.h"

#include "engine/content/Template.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace Time {
Seconds DeltaTime() { return Engine::Current().clock().deltaTime(); }
Seconds UnscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime(); }
Seconds GameTime() { return Engine::Current().clock().time(); }
Seconds UnscaledTime() { return Engine::Current().clock().unscaledTime(); }
float TimeScale() { return Engine::Current().clock().timeScale(); }
void SetTimeScale(float scale) { Engine::Current().clock().SetTimeScale(scale); }
}  // namespace Time

namespace {
// Shared by all the waits below. The wait is bound to the scheduler of the engine running now, at
// creation rather than when it is awaited.
SchedulerWait RunningWait(SchedulerWait::Kind kind, Seconds delay, std::optional<CancellationToken> token) {
  return SchedulerWait(Engine::Current().scheduler(), kind, delay, std::move(token));
}
}  // namespace

SchedulerWait NextFrame() { return RunningWait(SchedulerWait::Kind::NextFrame, Seconds(0), std::nullopt); }

SchedulerWait NextFrame(CancellationToken token) {
  return RunningWait(SchedulerWait::Kind::NextFrame, Seconds(0), std::move(token));
}

// Counts unscaled time, so it keeps running while the time scale is 0, unlike WaitForSeconds.
SchedulerWait Delay(Seconds delay) { return RunningWait(SchedulerWait::Kind::UnscaledDelay, delay, std::nullopt); }

SchedulerWait Delay(Seconds delay, CancellationToken token) {
  return RunningWait(SchedulerWait::Kind::UnscaledDelay, delay, std::move(token));
}

SchedulerWait WaitForSeconds(Seconds delay) {
  return RunningWait(SchedulerWait::Kind::ScaledDelay, delay, std::nullopt);
}

SchedulerWait WaitForSeconds(Seconds delay, CancellationToken token) {
  return RunningWait(SchedulerWait::Kind::ScaledDelay, delay, std::move(token));
}

namespace Tweens {
TweenHandle MoveLocal(Transform& target, Vector3 to, Seconds duration, bool snapping) {
  return Engine::Current().tweens().MoveLocal(target, to, duration, snapping);
}
}  // namespace Tweens

std::shared_ptr<GameObject> Instantiate(const Template& prefab, GameObject* parent) {
  // The running engine is looked up only when there is no parent; otherwise the clone joins the
  // parent's scene.
  return Instantiate(prefab, parent, parent != nullptr ? parent->scene() : &Engine::Current().scene());
}

}  // namespace engine
