#pragma once

#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// What a pointer event tells its handler; positions are screen pixels from the bottom-left corner.
struct PointerEventData {
  Vector2 position;       // where the pointer is now
  Vector2 pressPosition;  // where the press began
  Vector2 delta;          // movement since the previous event of this press
  int button = 0;
  bool dragging = false;
  GameObject* pointerPress = nullptr;  // the object that takes the click of this press, if any
  Vector2 scrollDelta;                 // wheel steps this frame: y up (away from the user), x right
};

// Components receive pointer events by implementing these. The event system sends each event to the first
// object, from the touched graphic upwards, that has a component implementing the handler, and there to
// every such component of that object.
class IPointerDownHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;

 protected:
  ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;

 protected:
  ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;

 protected:
  ~IPointerClickHandler() = default;
};
class IBeginDragHandler {
 public:
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;

 protected:
  ~IBeginDragHandler() = default;
};
class IDragHandler {
 public:
  virtual void OnDrag(const PointerEventData& eventData) = 0;

 protected:
  ~IDragHandler() = default;
};
class IEndDragHandler {
 public:
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;

 protected:
  ~IEndDragHandler() = default;
};

class IScrollHandler {
 public:
  virtual void OnScroll(const PointerEventData& eventData) = 0;

 protected:
  ~IScrollHandler() = default;
};

}  // namespace engine
