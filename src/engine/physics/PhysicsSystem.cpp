#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/diagnostics/CallbackGuard.h"
#include "engine/physics/Collider2D.h"

namespace engine {

PhysicsSystem::PhysicsSystem(Engine& engine)
    : _scene(engine.scene()), _hook(engine.AddPhaseHook(FramePhase::Physics, [this] { Step(); })) {}

const std::vector<std::shared_ptr<Collider2D>>& PhysicsSystem::ActiveColliders() const {
  if (_collidersVersion == _scene.structureVersion()) return _colliders;
  _colliders = _scene.FindObjectsOfType<Collider2D>(false);
  std::erase_if(_colliders, [](const auto& collider) { return !collider->enabled(); });
  _collidersVersion = _scene.structureVersion();
  return _colliders;
}

bool PhysicsSystem::OverlapPoint(Vector2 point) const {
  const auto& colliders = ActiveColliders();
  return std::any_of(colliders.begin(), colliders.end(),
                     [&](const auto& collider) { return Contains(collider->WorldShape(), point); });
}

bool PhysicsSystem::WasTouching(const Collider2D& a, const Collider2D& b) const {
  return std::any_of(_contacts.begin(), _contacts.end(), [&](const Contact2D& contact) {
    return contact.a.lock().get() == &a && contact.b.lock().get() == &b;
  });
}

void PhysicsSystem::TellBegin(Collider2D& self, Collider2D& other) {
  // Copied: a handler may add components to its object.
  const auto components = self.gameObject().components();
  for (const auto& component : components) {
    auto* handler = dynamic_cast<ITriggerEnter2DHandler*>(component.get());
    if (handler == nullptr || !component->IsAlive() || !component->enabled()) continue;
    RunGuarded([&] { handler->OnTriggerEnter2D(other); },
               [&] { return DescribeCallback(*component, "OnTriggerEnter2D"); });
  }
}

void PhysicsSystem::Step() {
  // Copied: handlers may change the scene, and with it the list.
  const auto colliders = ActiveColliders();
  std::vector<Shape2D> shapes;
  shapes.reserve(colliders.size());
  for (const auto& collider : colliders) shapes.push_back(collider->WorldShape());

  std::vector<Contact2D> touching;
  std::vector<std::pair<std::shared_ptr<Collider2D>, std::shared_ptr<Collider2D>>> begun;
  for (std::size_t i = 0; i < colliders.size(); ++i)
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      const auto& a = colliders[i];
      const auto& b = colliders[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->gameObject() == &b->gameObject() || !Overlaps(shapes[i], shapes[j])) continue;
      touching.push_back({a, b});
      if (!WasTouching(*a, *b)) begun.emplace_back(a, b);
    }
  // Known before any handler runs, so what a handler moves or destroys is seen in the next step.
  _contacts = std::move(touching);
  for (const auto& [a, b] : begun) {
    if (a->IsAlive() && b->IsAlive()) TellBegin(*a, *b);
    if (a->IsAlive() && b->IsAlive()) TellBegin(*b, *a);
  }
}

}  // namespace engine
