/*
 * Ties a component to its object and, through that object, to the scene whose engine, services and
 * clock it hands out. Each lookup starts from the raw owner pointer and throws when the owner or
 * its scene is missing. The life stage governs the rest: whether enabling queues a Start, whether
 * a delayed action still runs, and whether a cancellation token comes out already cancelled.
 */
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/async/FrameScheduler.h"
#include "engine/core/CallbackDescription.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/CallbackGuard.h"

namespace engine {

// Engine state stays with the original: a copy is a fresh, unattached component with the same settings.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

GameObject& Component::gameObject() const {
  if (_owner == nullptr) throw MissingReferenceError("The component's scene object has been destroyed");
  return *_owner;
}

std::shared_ptr<GameObject> Component::gameObjectPtr() const {
  return std::static_pointer_cast<GameObject>(gameObject().shared_from_this());
}

Transform& Component::transform() const { return gameObject().transform(); }

Scene& Component::RequireScene() const {
  Scene* scene = gameObject().scene();
  if (scene == nullptr) throw std::logic_error("The component on '" + gameObject().name() + "' is in no scene");
  return *scene;
}

Engine& Component::engine() const { return RequireScene().engine(); }

Services& Component::services() const { return RequireScene().services(); }

const GameClock& Component::clock() const { return RequireScene().clock(); }

void Component::SetEnabled(bool enabled) {
  if (enabled != _enabled && _owner != nullptr && _owner->scene() != nullptr) _owner->scene()->NoteStructureChanged();
  _enabled = enabled;
  // A component past Awoken has had its turn, and _startQueued keeps one already waiting from
  // being queued again.
  if (enabled && stage() == LifeStage::Awoken && !_startQueued && _owner != nullptr && _owner->scene() != nullptr)
    _owner->scene()->QueueStart(*this);
}

void Component::Invoke(std::function<void()> action, Seconds delay) {
  // The weak handle does not keep the component's memory alive while the delay runs; Exists also
  // drops the action when the component is destroyed but still held elsewhere.
  std::weak_ptr<Object> self = weak_from_this();
  RequireScene().scheduler().ScheduleScaled(delay, [self, action = std::move(action)] {
    auto alive = self.lock();
    if (!Exists(alive)) return;
    RunGuarded(action, [&] { return DescribeCallback(static_cast<Component&>(*alive), "a timed callback"); });
  });
}

CancellationToken Component::destroyCancellationToken() const {
  if (!_destroyCancellation) {
    _destroyCancellation = std::make_unique<CancellationSource>();
    // End had no source to cancel if none was made before it, so a token first asked for
    // afterwards must start out cancelled.
    if (!IsAlive()) _destroyCancellation->Cancel();
  }
  return _destroyCancellation->Token();
}

void Component::MarkDestroyPending() {
  // A pending or destroyed component matches neither branch, so repeated calls cannot turn
  // DiscardPending into DestroyPending.
  const LifeStage now = stage();
  if (now == LifeStage::Created)
    SetStage(LifeStage::DiscardPending);
  else if (now == LifeStage::Awoken || now == LifeStage::Started)
    SetStage(LifeStage::DestroyPending);
}

void Component::End() {
  // The stage changes first, so whatever reacts to the cancellation already finds the object test
  // false.
  SetStage(LifeStage::Destroyed);
  if (_destroyCancellation) _destroyCancellation->Cancel();
}

}  // namespace engine
