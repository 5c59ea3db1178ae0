/*
 * Finds which colliders touch in each physics phase and tells their objects' handlers what changed
 * since the step before. Both the 2D and the 3D step take a snapshot of the active colliders,
 * compute the touching pairs, compare them with the stored ones, store the new set and only then
 * call handlers. The lists of active colliders are cached against the scene's structure version,
 * while shapes and boxes are computed afresh, so movement alone never requires gathering again.
 * Point queries use the same lists.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "engine/core/CallbackDescription.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/CallbackGuard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Asked at the moment of use, on top of the cached list, whose own filter looks at enabled state
// and activity but not at a pending destruction.
bool TakesPart(const Collider& collider) {
  return collider.IsAlive() && !collider.IsDestroyPending() && collider.enabled() &&
         collider.gameObject().activeInHierarchy();
}

bool ByAddress(const std::shared_ptr<Collider>& a1, const std::shared_ptr<Collider>& b1,
               const std::shared_ptr<Collider>& a2, const std::shared_ptr<Collider>& b2) {
  return std::tie(a1, b1) < std::tie(a2, b2);
}

// Every live handler of the object is told, enabled or not and active or not: a begin told is always
// followed by its end, so what a handler counts stays right.
template <class Handler, class Call>
void TellHandlers(Collider& self, const char* what, Call call) {
  // The handlers of the pair's other side run first for one of the two and may have destroyed this
  // collider.
  if (!self.IsAlive()) return;
  // Copied: a handler may add components to its object.
  const auto components = self.gameObject().components();
  for (const auto& component : components) {
    auto* handler = dynamic_cast<Handler*>(component.get());
    if (handler == nullptr || !component->IsAlive()) continue;
    RunGuarded([&] { call(*handler); }, [&] { return DescribeCallback(*component, what); });
  }
}

}  // namespace

// The hook is the last member, so it is built after, and destroyed before, everything Step works
// on.
PhysicsSystem::PhysicsSystem(Scene& scene, PhaseHooks& hooks)
    : _scene(scene), _joined2D(scene), _joined3D(scene), _hook(hooks.Add(FramePhase::Physics, [this] { Step(); })) {}

void PhysicsSystem::AddCollider(Collider2D& collider) { _joined2D.Add(collider, collider); }
void PhysicsSystem::RemoveCollider(Collider2D& collider) { _joined2D.Remove(collider); }
void PhysicsSystem::AddCollider(Collider& collider) { _joined3D.Add(collider, collider); }
void PhysicsSystem::RemoveCollider(Collider& collider) { _joined3D.Remove(collider); }

const std::vector<std::shared_ptr<Collider2D>>& PhysicsSystem::ActiveColliders() const {
  // The version starts empty, so the first call gathers. The reference returned is to the cache
  // itself, which a later gathering refills; callers that run handlers must copy it.
  if (_collidersVersion == _scene.structureVersion()) return _colliders;
  _colliders.clear();
  _joined2D.ForEach([&](Component&, Collider2D& collider) {
    if (collider.enabled() && collider.gameObject().activeInHierarchy())
      _colliders.push_back(std::static_pointer_cast<Collider2D>(collider.shared_from_this()));
  });
  _collidersVersion = _scene.structureVersion();
  return _colliders;
}

const std::vector<PhysicsSystem::Entry3D>& PhysicsSystem::ActiveColliders3D() const {
  if (_colliders3DVersion == _scene.structureVersion()) return _colliders3D;
  _colliders3D.clear();
  _joined3D.ForEach([&](Component&, Collider& collider) {
    if (!collider.enabled() || !collider.gameObject().activeInHierarchy()) return;
    // Looked up once and kept with the entry, so Step3D need not search each object's components
    // every frame.
    const bool body = collider.gameObject().GetComponent<Rigidbody>() != nullptr;
    _colliders3D.push_back({std::static_pointer_cast<Collider>(collider.shared_from_this()), body});
  });
  _colliders3DVersion = _scene.structureVersion();
  return _colliders3D;
}

std::vector<std::shared_ptr<Collider>> PhysicsSystem::RaycastAll(Vector2 point) const {
  struct Hit {
    std::shared_ptr<Collider> collider;
    float front;
    std::size_t place;
  };
  std::vector<Hit> hits;
  const auto& colliders = ActiveColliders3D();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    const auto& collider = colliders[i].collider;
    if (!TakesPart(*collider)) continue;
    const Bounds bounds = collider->WorldBounds();
    if (bounds.ContainsXY(point)) hits.push_back({collider, bounds.min().z, i});
  }
  // A smaller z is nearer to the viewer. Fronts of -2, 0 and 0 at places 0, 1 and 2 come out as
  // places 0, 2, 1.
  std::sort(hits.begin(), hits.end(),
            [](const Hit& a, const Hit& b) { return a.front != b.front ? a.front < b.front : a.place > b.place; });
  std::vector<std::shared_ptr<Collider>> found;
  found.reserve(hits.size());
  for (auto& hit : hits) found.push_back(std::move(hit.collider));
  return found;
}

bool PhysicsSystem::OverlapPoint(Vector2 point) const {
  // Only the list is cached; each shape is taken now, so colliders moved since the last step are
  // tested where they stand.
  const auto& colliders = ActiveColliders();
  return std::any_of(colliders.begin(), colliders.end(),
                     [&](const auto& collider) { return Contains(collider->WorldShape(), point); });
}

// Looks through the contacts of the step before. A weak pointer to a freed collider locks to null,
// so a new collider at the same address is not mistaken for it.
bool PhysicsSystem::WasTouching(const Collider2D& a, const Collider2D& b) const {
  return std::any_of(_contacts.begin(), _contacts.end(), [&](const Contact2D& contact) {
    return contact.a.lock().get() == &a && contact.b.lock().get() == &b;
  });
}

// Unlike TellHandlers, this passes over disabled handlers, and it relies on the caller to have
// checked that `self` is alive.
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
  // 2D goes first, so whatever its handlers move or disable is already seen by the 3D step of the
  // same frame.
  Step2D();
  Step3D();
}

void PhysicsSystem::Step3D() {
  // Copied: handlers may change the scene, and with it the list.
  auto entries = ActiveColliders3D();
  // Dropping a collider here is what ends its collisions: its pairs are then missing from
  // `touching`. It must come before the boxes are filled, since the broad phase's pairs index
  // `entries` and `_boxes` alike.
  std::erase_if(entries, [](const Entry3D& entry) { return !TakesPart(*entry.collider); });
  _boxes.clear();
  for (const auto& entry : entries) _boxes.push_back({entry.collider->WorldBounds(), entry.body});

  std::vector<Collision> touching;
  for (const auto& [i, j] : _broadPhase.OverlappingPairs(_boxes)) {
    const auto& a = entries[i].collider;
    const auto& b = entries[j].collider;
    if (&a->gameObject() == &b->gameObject()) continue;
    if (!_layerCollisions.Collides(a->gameObject().layer(), b->gameObject().layer())) continue;
    touching.push_back({a, b, {i, j}});
  }
  const auto byAddress = [](const Collision& x, const Collision& y) { return ByAddress(x.a, x.b, y.a, y.b); };
  const auto byOrder = [](const Collision& x, const Collision& y) { return x.order < y.order; };
  // set_difference needs both ranges sorted by the same comparison; `_collisions` already is,
  // being the sorted `touching` of the step before.
  std::sort(touching.begin(), touching.end(), byAddress);
  std::vector<Collision> begun;
  std::vector<Collision> ended;
  // With AB and AC stored and AC and BC touching now, BC has begun, AB has ended, and AC is told
  // to nobody.
  std::set_difference(touching.begin(), touching.end(), _collisions.begin(), _collisions.end(),
                      std::back_inserter(begun), byAddress);
  std::set_difference(_collisions.begin(), _collisions.end(), touching.begin(), touching.end(),
                      std::back_inserter(ended), byAddress);
  // Known before any handler runs, so what a handler moves or destroys is seen in the next step.
  _collisions = std::move(touching);
  // Addresses say nothing about the hierarchy, so the order of telling is restored from the
  // places. Ended pairs carry those from the last step in which they touched.
  std::sort(begun.begin(), begun.end(), byOrder);
  std::sort(ended.begin(), ended.end(), byOrder);
  // Begins before ends: one blocker taking over from another never lets a count touch zero between them.
  for (const Collision& c : begun) {
    TellHandlers<ICollisionEnterHandler>(*c.a, "OnCollisionEnter", [&](auto& h) { h.OnCollisionEnter(*c.b); });
    TellHandlers<ICollisionEnterHandler>(*c.b, "OnCollisionEnter", [&](auto& h) { h.OnCollisionEnter(*c.a); });
  }
  for (const Collision& c : ended) {
    // Tested for each pair as its turn comes, because a handler called earlier in this step may
    // have destroyed either collider.
    if (!c.a->IsAlive() || !c.b->IsAlive()) continue;
    TellHandlers<ICollisionExitHandler>(*c.a, "OnCollisionExit", [&](auto& h) { h.OnCollisionExit(*c.b); });
    TellHandlers<ICollisionExitHandler>(*c.b, "OnCollisionExit", [&](auto& h) { h.OnCollisionExit(*c.a); });
  }
}

void PhysicsSystem::Step2D() {
  // Copied: handlers may change the scene, and with it the list.
  const auto colliders = ActiveColliders();
  // One shape per collider, at the same index, computed once instead of for every pair it is in.
  std::vector<Shape2D> shapes;
  shapes.reserve(colliders.size());
  for (const auto& collider : colliders) shapes.push_back(collider->WorldShape());

  std::vector<Contact2D> touching;
  // Holds the colliders themselves, unlike the weak contacts, so both stay in memory while
  // handlers run.
  std::vector<std::pair<std::shared_ptr<Collider2D>, std::shared_ptr<Collider2D>>> begun;
  // Starting j after i visits each pair once, the earlier collider first: 4 colliders make 6
  // pairs. That steady order is also what WasTouching compares by.
  for (std::size_t i = 0; i < colliders.size(); ++i)
    for (std::size_t j = i + 1; j < colliders.size(); ++j) {
      const auto& a = colliders[i];
      const auto& b = colliders[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      if (&a->gameObject() == &b->gameObject() || !Overlaps(shapes[i], shapes[j])) continue;
      touching.push_back({a, b});
      // Must be asked while `_contacts` still holds the previous step's pairs.
      if (!WasTouching(*a, *b)) begun.emplace_back(a, b);
    }
  // Known before any handler runs, so what a handler moves or destroys is seen in the next step.
  _contacts = std::move(touching);
  for (const auto& [a, b] : begun) {
    if (a->IsAlive() && b->IsAlive()) TellBegin(*a, *b);
    // Tested again, because the first side's handlers may have destroyed either collider.
    if (a->IsAlive() && b->IsAlive()) TellBegin(*b, *a);
  }
}

}  // namespace engine
