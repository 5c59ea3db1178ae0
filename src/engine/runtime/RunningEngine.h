#pragma once

#include <memory>

#include "engine/async/Awaitables.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class Template;
class Transform;

// The free entry points that act on the running engine, for code with no scene or owner at hand. They throw
// std::logic_error when no engine runs. Everything below the engine's top takes what these reach from its
// owner instead.

// The running engine's clock, for components: `timer += Time::DeltaTime()`.
namespace Time {
Seconds DeltaTime();
Seconds UnscaledDeltaTime();
Seconds GameTime();
Seconds UnscaledTime();
float TimeScale();
void SetTimeScale(float scale);
}  // namespace Time

// Resumes in the next frame's continuations phase.
[[nodiscard]] SchedulerWait NextFrame();
[[nodiscard]] SchedulerWait NextFrame(CancellationToken token);

// Resumes in the first continuations phase at or after `delay` of unscaled time; never synchronously, even
// for a delay of 0 or less.
[[nodiscard]] SchedulerWait Delay(Seconds delay);
[[nodiscard]] SchedulerWait Delay(Seconds delay, CancellationToken token);

// A routine wait on scaled game time: resumes in the first timed phase at or after `delay`, so it stands
// still while the time scale is 0.
[[nodiscard]] SchedulerWait WaitForSeconds(Seconds delay);
[[nodiscard]] SchedulerWait WaitForSeconds(Seconds delay, CancellationToken token);

// The running engine's tweens: `Tweens::MoveLocal(rect, target, duration)`.
namespace Tweens {
TweenHandle MoveLocal(Transform& target, Vector3 to, Seconds duration, bool snapping = false);
}

// Clones a template under `parent` without injection (a plain instance), into the parent's scene, or with no
// parent into the running engine's.
std::shared_ptr<GameObject> Instantiate(const Template& prefab, GameObject* parent);

}  // namespace engine
