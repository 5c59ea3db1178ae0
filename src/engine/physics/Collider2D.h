#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class PhysicsSystem;
class TypeRegistry;

// A 2D collider: the area of its object that the physics phase tests for contacts, offset from the object's
// position and scaled with it. A trigger only reports contacts; the mini-game's colliders all are. It joins
// the engine's physics system as it awakes and leaves it when destroyed.
class Collider2D : public Component {
 public:
  bool isTrigger = true;
  Vector2 offset;

  void Awake() override;
  void OnDestroy() override;

  // The area in world space as of now.
  virtual Shape2D WorldShape() const = 0;

 protected:
  Vector2 WorldCenter() const;
  Vector2 WorldScale() const;

 private:
  PhysicsSystem* _physics = nullptr;  // the one it joined
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};

  Shape2D WorldShape() const override;
  static void RegisterType(TypeRegistry& registry);
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  Shape2D WorldShape() const override;
  static void RegisterType(TypeRegistry& registry);
};

// Told when a 2D contact of a collider on the same object begins; `other` is the collider met.
class ITriggerEnter2DHandler {
 public:
  virtual ~ITriggerEnter2DHandler() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

}  // namespace engine
