#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/PhaseHooks.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class Engine;
class Scene;

// The frame's physics phase, after tweens and before destroyed objects are swept: the 2D colliders of active
// objects are tested pairwise for overlap, and a contact that begins is told to the handlers on both
// objects (each given the other's collider), the first object's before the second's, in hierarchy order.
// A contact lasts while the two overlap; it begins again only after they have parted. Pairs where neither
// collider is a trigger, and colliders of one object, make no contact.
class PhysicsSystem {
 public:
  explicit PhysicsSystem(Engine& engine);
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // Whether a 2D collider of an active object covers `point` now (for a free cell, say).
  bool OverlapPoint(Vector2 point) const;

 private:
  struct Contact2D {
    std::weak_ptr<Collider2D> a;
    std::weak_ptr<Collider2D> b;
  };

  void Step();
  // Gathered again only when the scene's structure has moved (objects, components, activity, enabled state).
  const std::vector<std::shared_ptr<Collider2D>>& ActiveColliders() const;
  bool WasTouching(const Collider2D& a, const Collider2D& b) const;
  static void TellBegin(Collider2D& self, Collider2D& other);

  Scene& _scene;
  mutable std::vector<std::shared_ptr<Collider2D>> _colliders;
  mutable std::optional<std::uint64_t> _collidersVersion;
  std::vector<Contact2D> _contacts;
  PhaseHook _hook;
};

}  // namespace engine
