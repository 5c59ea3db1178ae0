#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ComponentsInOrder.h"
#include "engine/core/PhaseHooks.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/SweepAndPrune.h"

namespace engine {

class Collider2D;
class Collider;
class Scene;

// The frame's physics phase, after tweens and before destroyed objects are swept. Colliders join it as they
// awake and leave it when destroyed, so no frame searches the scene for them.
//
// 2D: the colliders of active objects are tested pairwise for overlap, and a contact that begins is told to
// the handlers on both objects (each given the other's collider), the first object's before the second's, in
// hierarchy order. A contact lasts while the two overlap; it begins again only after they have parted. Pairs
// where neither collider is a trigger, and colliders of one object, make no contact.
//
// 3D: the enabled colliders of active objects are put through a sort-and-sweep broad phase; two colliders
// collide while their boxes share some inside, at least one of their objects has a rigid body, they are on
// different objects, and the layer matrix lets their layers collide. A collision's begin and end are told
// to the enter and exit handlers of both objects, begins in hierarchy order first, then ends. A collision
// ends when the two part and also when either collider stops taking part: disabled, its object deactivated,
// or destroyed (told in the frame of the Destroy, while both objects can still be read). Whatever counts
// begins therefore comes back down. A collider destroyed by a handler of this very phase has its collisions
// end untold, its object being gone by the next.
class PhysicsSystem {
 public:
  PhysicsSystem(Scene& scene, PhaseHooks& hooks);
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // Whether a 2D collider of an active object covers `point` now (for a free cell, say).
  bool OverlapPoint(Vector2 point) const;

  // The 3D colliders taking part that a ray at screen point `point` passes through, from the viewer into the
  // screen: the nearest front face first, and of faces at one depth the collider later in the hierarchy.
  std::vector<std::shared_ptr<Collider>> RaycastAll(Vector2 point) const;

  LayerCollisionMatrix& layerCollisions() { return _layerCollisions; }

  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);

 private:
  struct Contact2D {
    std::weak_ptr<Collider2D> a;
    std::weak_ptr<Collider2D> b;
  };
  struct Entry3D {
    std::shared_ptr<Collider> collider;
    bool body = false;
  };
  // Held, not watched: a collider destroyed meanwhile is still told apart from one made in its memory.
  struct Collision {
    std::shared_ptr<Collider> a;
    std::shared_ptr<Collider> b;
    SweepAndPrune::Pair order;  // a's and b's places in the hierarchy when last seen
  };

  void Step();
  void Step2D();
  void Step3D();
  // Of the colliders joined, in hierarchy order; gathered again only when the scene's structure has moved
  // (objects, components, activity, enabled state).
  const std::vector<std::shared_ptr<Collider2D>>& ActiveColliders() const;
  const std::vector<Entry3D>& ActiveColliders3D() const;
  bool WasTouching(const Collider2D& a, const Collider2D& b) const;
  static void TellBegin(Collider2D& self, Collider2D& other);

  Scene& _scene;
  mutable ComponentsInOrder<Collider2D> _joined2D;
  mutable ComponentsInOrder<Collider> _joined3D;
  mutable std::vector<std::shared_ptr<Collider2D>> _colliders;
  mutable std::optional<std::uint64_t> _collidersVersion;
  std::vector<Contact2D> _contacts;

  mutable std::vector<Entry3D> _colliders3D;
  mutable std::optional<std::uint64_t> _colliders3DVersion;
  std::vector<Collision> _collisions;  // sorted by the colliders' addresses
  SweepAndPrune _broadPhase;
  std::vector<SweepAndPrune::Box> _boxes;
  LayerCollisionMatrix _layerCollisions;

  PhaseHook _hook;
};

}  // namespace engine
