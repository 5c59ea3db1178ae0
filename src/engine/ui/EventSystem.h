#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/math/Vector.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;
class Scene;

// Turns the primary pointer into UI events, once a frame after input is sampled. A press goes to the
// top-most raycast-target graphic under the pointer whose canvas groups block raycasts, unless a ray at the
// pointer first meets an enabled 3D collider whose object has a collider click handler: then that object
// takes the press, and a release on it without a drag between is its click (the graphic under it still
// carries drags, so a list scrolls under a finger on such a collider). Otherwise down and up go to
// the nearest handler above it, and a release over the same click handler that took the press is a click.
// Moving further than the drag threshold while pressed begins a drag on the nearest drag handler: drag
// events follow each move, and the release ends it. A drag that begins on another object than the one
// taking the click cancels the click (a swipe across a button inside a scroll view is not a tap). The
// wheel turned this frame goes to the nearest scroll handler above the graphic under the pointer. The
// touch order is worked out again only when the scene's structure changed; where things are, how they are
// sorted and which groups block is read at each touch.
class EventSystem {
 public:
  static constexpr float kDragThresholdPixels = 10;

  explicit EventSystem(Scene& scene) : _scene(scene) {}

  void Process();
  // The object whose graphic would take a touch at `position`, or null.
  GameObject* Raycast(Vector2 position);
  // The object with a collider click handler whose collider takes a touch at `position`, or null.
  GameObject* RaycastColliders(Vector2 position) const;

 private:
  void Press(Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position);
  void Scroll(Vector2 position, Vector2 steps);

  Scene& _scene;
  DrawOrder _touchOrder;
  std::optional<std::uint64_t> _touchOrderVersion;  // the scene's structure version it was worked out at
  std::weak_ptr<GameObject> _pressHandler;
  std::weak_ptr<GameObject> _clickHandler;
  std::weak_ptr<GameObject> _dragHandler;
  std::weak_ptr<GameObject> _colliderClick;
  PointerEventData _data;
  bool _pressed = false;
  bool _eligibleForClick = false;
};

}  // namespace engine
