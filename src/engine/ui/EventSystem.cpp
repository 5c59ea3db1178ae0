/*
 * Follows one press of the primary button from Press through Move to Release, and sends wheel
 * steps on their own path. Press picks the objects that will get the events and keeps them as weak
 * pointers, so one destroyed during the press is not kept alive. Later events go to those objects,
 * not to whatever the pointer is over by then; Release casts again only to decide whether the
 * press was a click.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/core/CallbackDescription.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/diagnostics/CallbackGuard.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderClickHandler.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The returned list shares ownership of the components, so Execute can go on walking it when a
// handler removes or destroys one of them.
template <class Handler>
std::vector<std::shared_ptr<Component>> HandlersOn(const GameObject& object) {
  std::vector<std::shared_ptr<Component>> found;
  if (!object.activeInHierarchy()) return found;
  for (const auto& component : object.components())
    if (component->IsAlive() && component->enabled() && dynamic_cast<Handler*>(component.get()) != nullptr)
      found.push_back(component);
  return found;
}

// An object that is inactive, or whose matching handlers are all disabled, is passed over and the
// search goes on with its parent.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
  for (GameObject* node = from; node != nullptr; node = node->parent())
    if (!HandlersOn<Handler>(*node).empty()) return node;
  return nullptr;
}

// The handlers are looked up at the moment of each event, so a component disabled since the press
// gets nothing more.
template <class Handler, class Call>
void Execute(const std::weak_ptr<GameObject>& target, const char* what, Call call) {
  const auto object = target.lock();
  if (!Exists(object)) return;
  for (const auto& component : HandlersOn<Handler>(*object))
    RunGuarded([&] { call(*dynamic_cast<Handler*>(component.get())); },
               [&] { return DescribeCallback(*component, what); });
}

// As with graphics, a collider out of sight takes no touch, and one under clipping masks only inside them:
// an ad scrolled under a list's edge must not catch taps on what lies beyond that edge.
bool SeenAt(const GameObject& object, Vector2 position) {
  if (object.culledInHierarchy()) return false;
  for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
    const auto mask = node->GetComponent<RectMask2D>();
    // A disabled mask clips nothing. The enabled ones must all contain the point, so a single miss
    // settles it.
    if (!mask || !mask->enabled()) continue;
    const auto* rect = dynamic_cast<const RectTransform*>(&node->transform());
    if (rect != nullptr && !rect->worldRect().Contains(position)) return false;
  }
  return true;
}

std::weak_ptr<GameObject> WeakOf(GameObject* object) {
  if (object == nullptr) return {};
  return std::static_pointer_cast<GameObject>(object->shared_from_this());
}

}  // namespace

GameObject* EventSystem::Raycast(Vector2 position) {
  // The version is empty until the first call, which therefore always works the order out.
  if (_touchOrderVersion != _scene.structureVersion()) {
    _touchOrder = DrawOrder::Of(_scene);
    _touchOrderVersion = _scene.structureVersion();
  }
  Graphic* hit = _touchOrder.HitTest(position);
  return hit != nullptr ? &hit->gameObject() : nullptr;
}

GameObject* EventSystem::RaycastColliders(Vector2 position) const {
  const auto* physics = _scene.services().Find<PhysicsSystem>();
  // Without a physics system touches go to graphics alone.
  if (physics == nullptr) return nullptr;
  // A collider nobody clicks lets the ray through: a touch blocker's own box must not swallow the touch.
  for (const auto& collider : physics->RaycastAll(position)) {
    GameObject& object = collider->gameObject();
    if (SeenAt(object, position) && !HandlersOn<IColliderClickHandler>(object).empty()) return &object;
  }
  return nullptr;
}

void EventSystem::Process() {
  const Input& input = _scene.services().Get<Input>();
  const Vector2 position = input.mousePosition();
  if (input.DeviceMouseButtonDown(0) && !_pressed) Press(position);
  if (_pressed) Move(position);
  // Tested after Press and Move, so a button that went down and is already up again in the same
  // frame still gets its whole press and release.
  if (_pressed && !input.DeviceMouseButton(0)) Release(position);
  if (const Vector2 steps = input.mouseScrollDelta(); steps.x != 0 || steps.y != 0) Scroll(position, steps);
}

void EventSystem::Scroll(Vector2 position, Vector2 steps) {
  PointerEventData data;
  data.position = data.pressPosition = position;
  data.scrollDelta = steps;
  Execute<IScrollHandler>(WeakOf(FindHandler<IScrollHandler>(Raycast(position))), "a scroll handler",
                          [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Press(Vector2 position) {
  _pressed = true;
  _data = PointerEventData{position, position, {}, 0, false, nullptr, {}};
  GameObject* hit = Raycast(position);
  _colliderClick = WeakOf(RaycastColliders(position));
  // A collider that takes the press leaves the press and click handlers empty, as the last Release
  // reset them.
  if (_colliderClick.expired()) {
    _pressHandler = WeakOf(FindHandler<IPointerDownHandler>(hit));
    _clickHandler = WeakOf(FindHandler<IPointerClickHandler>(hit));
  }
  // An object that handles the beginning of a drag is preferred, even over a nearer one that
  // handles only the drag itself. The search starts from the graphic also when a collider took the
  // press.
  _dragHandler = WeakOf(FindHandler<IBeginDragHandler>(hit) ? FindHandler<IBeginDragHandler>(hit)
                                                            : FindHandler<IDragHandler>(hit));
  _eligibleForClick = true;
  // Null when a collider took the press or nothing above the graphic handles clicks.
  _data.pointerPress = _clickHandler.lock().get();
  Execute<IPointerDownHandler>(_pressHandler, "a pointer-down handler",
                               [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
}

void EventSystem::Move(Vector2 position) {
  const Vector2 delta = position - _data.position;
  if (!_data.dragging) {
    const Vector2 travelled = position - _data.pressPosition;
    // Travel is measured from the press point, so a slow drag adds up over the frames. At 6 pixels
    // across and 8 down it is exactly 10, which is enough to begin.
    if (_dragHandler.expired() || std::hypot(travelled.x, travelled.y) < kDragThresholdPixels) {
      _data.position = position;
      return;
    }
    _data.dragging = true;
    // When one object takes both click and drag, the click survives the drag. Otherwise the
    // pressed object gets its pointer-up now, and resetting it keeps Release from sending a second
    // one. A collider's click is cancelled here too, since its click handler is empty and so
    // differs from the drag handler.
    if (_clickHandler.lock() != _dragHandler.lock()) {
      Execute<IPointerUpHandler>(_pressHandler, "a pointer-up handler",
                                 [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
      _pressHandler.reset();
      _eligibleForClick = false;
      _data.pointerPress = nullptr;
    }
    // Only this frame's movement: if the pointer stood 4, 8 and then 13 pixels from the press
    // point along a line, the first delta is 5, not 13.
    _data.delta = delta;
    _data.position = position;
    Execute<IBeginDragHandler>(_dragHandler, "a begin-drag handler",
                               [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
    Execute<IDragHandler>(_dragHandler, "a drag handler", [&](IDragHandler& h) { h.OnDrag(_data); });
    return;
  }
  _data.delta = delta;
  _data.position = position;
  // A pointer held still raises no drag events.
  if (delta.x != 0 || delta.y != 0)
    Execute<IDragHandler>(_dragHandler, "a drag handler", [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::Release(Vector2 position) {
  _pressed = false;
  _data.position = position;
  Execute<IPointerUpHandler>(_pressHandler, "a pointer-up handler",
                             [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
  const auto click = _clickHandler.lock();
  // This cast comes after the pointer-up handlers, so it sees what they changed. A release
  // elsewhere on the same object, or on a child that leads up to it, still counts as a click.
  if (_eligibleForClick && click && FindHandler<IPointerClickHandler>(Raycast(position)) == click.get())
    Execute<IPointerClickHandler>(_clickHandler, "a click handler",
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
  const auto colliderClick = _colliderClick.lock();
  // The collider ray is cast again as well: if the object moved away, or another clickable
  // collider is now met first, there is no click.
  if (_eligibleForClick && colliderClick && RaycastColliders(position) == colliderClick.get())
    Execute<IColliderClickHandler>(_colliderClick, "a collider click handler",
                                   [](IColliderClickHandler& h) { h.OnMouseUpAsButton(); });
  // The drag ends after any click, and the dragging flag is cleared only below, so the pointer-up
  // and click handlers can still see that a drag was going on.
  if (_data.dragging)
    Execute<IEndDragHandler>(_dragHandler, "an end-drag handler", [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
  _pressHandler.reset();
  _clickHandler.reset();
  _dragHandler.reset();
  _colliderClick.reset();
  _data.dragging = false;
}

}  // namespace engine
