#pragma once

namespace engine {

// A component on a collider's object that makes the collider take touches: a press and a release on it,
// without a drag between, is a click. The touch's ray goes from the viewer into the screen through the
// enabled colliders of such objects before the UI's graphics are asked, so a disabled collider lets the touch
// fall through to the UI under it.
class IColliderClickHandler {
 public:
  virtual void OnMouseUpAsButton() = 0;

 protected:
  ~IColliderClickHandler() = default;
};

}  // namespace engine
