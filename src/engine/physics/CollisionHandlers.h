#pragma once

namespace engine {

class Collider;

// Told when a 3D collision of a collider on the same object begins; `other` is the collider met.
class ICollisionEnterHandler {
 public:
  virtual void OnCollisionEnter(Collider& other) = 0;

 protected:
  ~ICollisionEnterHandler() = default;
};

// Told when that collision ends: the two parted, or one of them stopped taking part (disabled, its object
// deactivated or destroyed). Told even while the handler's own object is inactive, so that whatever a
// handler counts between begin and end comes back to where it was.
class ICollisionExitHandler {
 public:
  virtual void OnCollisionExit(Collider& other) = 0;

 protected:
  ~ICollisionExitHandler() = default;
};

}  // namespace engine
