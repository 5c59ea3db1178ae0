/*
 * Moves a keyboard focus over the buttons and text fields of a scene, choosing from a list rebuilt
 * out of the live scene for each key instead of kept between keys. Process turns the frame's
 * presses into calls of HandleKey, which passes each to a tab step, an arrow move, a list move or
 * an activation. These get their choices and their order from Candidates and mostly end in
 * SetFocus. A list move only scrolls and records _pendingMove, and Settle must run later in the
 * frame to pick the row. The focus is held weakly and checked again at each use, so objects may go
 * away between frames.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/ArrowKeysReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextFocus.h"

namespace engine {

namespace {

// An arrow goes to the nearest element that way, a step aside counting this many times a step along.
constexpr float kAsideWeight = 3;

// Gives null for a component that is missing, dead or disabled, so callers need a single test.
template <class T>
std::shared_ptr<T> LiveComponent(const GameObject& object) {
  const auto component = object.GetComponent<T>();
  return component && component->IsAlive() && component->enabled() ? component : nullptr;
}

// A live button decides alone: with one that is not interactable, the object is refused even if it
// also has a text field. Activate tries the two in the same order.
bool Selectable(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  if (const auto button = LiveComponent<Button>(object)) return button->IsInteractable();
  return LiveComponent<TextField>(object) != nullptr;
}

Rect ScreenRectOf(const GameObject& object) {
  const auto* rect = dynamic_cast<const RectTransform*>(&object.transform());
  return rect != nullptr ? rect->worldRect() : Rect{};
}

// The object must already be owned by a shared_ptr, or shared_from_this throws. The cast brings
// the shared base pointer back to GameObject.
std::weak_ptr<GameObject> WeakOf(GameObject& object) {
  return std::static_pointer_cast<GameObject>(object.shared_from_this());
}

// The scroll views of the scene by the object of their content.
std::unordered_map<const GameObject*, ScrollRect*> ListsByContent(const Scene& scene) {
  // The raw pointers do not keep the lists alive, so a map serves one query and is then dropped.
  std::unordered_map<const GameObject*, ScrollRect*> lists;
  for (const auto& root : scene.roots()) {
    std::vector<std::shared_ptr<ScrollRect>> found;
    root->GetComponentsInChildren(found);
    for (const auto& list : found)
      if (list->IsAlive() && list->enabled() && list->content) lists[&list->content->gameObject()] = list.get();
  }
  return lists;
}

// The walk starts at the parent and stops at the first content met, so with nested scroll views
// the inner one wins, and a content object is not a row of its own list.
ScrollRect* ListHolding(const GameObject& object, const std::unordered_map<const GameObject*, ScrollRect*>& lists) {
  for (const GameObject* node = object.parent(); node != nullptr; node = node->parent())
    if (const auto found = lists.find(node); found != lists.end()) return found->second;
  return nullptr;
}

Vector2 Center(const Rect& rect) { return rect.center(); }

// Top to bottom, then left to right among those whose middles are level with the line's first.
template <class Item>
void InReadingOrder(std::vector<Item>& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.rect.yMax() > b.rect.yMax(); });
  // Each pass takes one line off the sorted items. With a first item spanning y 100 to 140, a next
  // one whose middle is at 105 joins its line, while one at 95 starts a new line. The first item
  // is the yardstick throughout, so a staircase of items cannot drag the line downwards.
  for (std::size_t start = 0; start < items.size();) {
    std::size_t end = start + 1;
    while (end < items.size() && Center(items[end].rect).y >= items[start].rect.y) ++end;
    std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(start),
                     items.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Item& a, const Item& b) { return a.rect.x < b.rect.x; });
    start = end;
  }
}

}  // namespace

FocusNavigator::FocusNavigator(Scene& scene, EventSystem& events, TextFocus& textFocus)
    : _scene(scene), _events(events), _textFocus(textFocus) {}

// The stored focus is not cleared when its element is merely disabled: this gives null meanwhile,
// and the element again once it is selectable.
GameObject* FocusNavigator::focused() const {
  const auto object = _focus.lock();
  return Exists(object) && Selectable(*object) ? object.get() : nullptr;
}

// Needs a candidate with an object, as those returned by Candidates have; the entries standing for
// a whole list inside that method do not.
void FocusNavigator::SetFocus(const Candidate& candidate) {
  _focus = WeakOf(*candidate.object);
  _shown = true;
  if (candidate.list != nullptr) candidate.list->ScrollIntoView(candidate.rect);
}

std::vector<FocusNavigator::Candidate> FocusNavigator::Candidates() const {
  const auto lists = ListsByContent(_scene);
  const GameObject* current = focused();
  const ScrollRect* currentList = current != nullptr ? ListHolding(*current, lists) : nullptr;
  // A hit on something inside the object counts as well, such as a label lying over its button.
  const auto reaches = [this](Vector2 point, const GameObject& object) {
    const GameObject* hit = _events.Raycast(point);
    return hit != nullptr && hit->IsWithin(object);
  };

  std::vector<Candidate> page;
  std::map<ScrollRect*, std::vector<Candidate>> rows;
  const auto visit = [&](auto& self, GameObject& object) -> void {
    if (!object.activeInHierarchy()) return;
    if (Selectable(object)) {
      const Candidate candidate{&object, ScreenRectOf(object), ListHolding(object, lists)};
      if (candidate.list == nullptr) {
        if (!object.culledInHierarchy() && reaches(Center(candidate.rect), object)) page.push_back(candidate);
      } else if (candidate.list == currentList || candidate.list->ViewOnScreen().Contains(Center(candidate.rect))) {
        rows[candidate.list].push_back(candidate);
      }
    }
    for (const auto& child : object.children()) self(self, *child);
  };
  for (const auto& root : _scene.roots()) visit(visit, *root);

  // A list stands in the page's order where its viewport is, while a touch reaches that.
  for (auto& [list, members] : rows) {
    GameObject& listObject = list->gameObject();
    const Rect view = list->ViewOnScreen();
    if (listObject.culledInHierarchy() || !reaches(Center(view), listObject)) continue;
    InReadingOrder(members);
    page.push_back({nullptr, view, list});
  }
  InReadingOrder(page);
  std::vector<Candidate> order;
  for (const Candidate& item : page) {
    if (item.object != nullptr) {
      order.push_back(item);
      continue;
    }
    const auto& members = rows[item.list];
    order.insert(order.end(), members.begin(), members.end());
  }
  return order;
}

void FocusNavigator::Process(Input& input, bool typing) {
  if (input.DeviceMouseButtonDown(0)) {
    _shown = false;
    _pendingMove.reset();
    // The nearest selectable ancestor of what was hit takes the focus. A press that finds none
    // leaves the focus where it was, only hidden.
    for (GameObject* node = _events.Raycast(input.mousePosition()); node != nullptr; node = node->parent())
      if (Selectable(*node)) {
        _focus = WeakOf(*node);
        break;
      }
  }
  if (const Vector2 wheel = input.mouseScrollDelta(); wheel.x != 0 || wheel.y != 0) _shown = false;
  for (const Input::KeyPress& press : input.deviceKeyPresses()) {
    if (typing) {
      if (press.key != KeyCode::Tab) continue;
      _textFocus.Blur();
      // Later presses of the same frame are then handled as focus keys, since the field no longer
      // has the typing.
      typing = false;
    }
    if (!_shown) TakeUpInView();
    if (HandleKey(press.key, press.shift)) input.UseKeyDown(press.key);
  }
}

void FocusNavigator::TakeUpInView() {
  const GameObject* current = focused();
  if (current == nullptr) return;
  const ScrollRect* list = ListHolding(*current, ListsByContent(_scene));
  if (list == nullptr || list->ViewOnScreen().Contains(Center(ScreenRectOf(*current)))) return;
  // Clearing the focus first matters: Candidates then has no current list and returns only rows in
  // view, so the first match is a visible one. If there is none, the focus stays empty.
  _focus.reset();
  for (const Candidate& candidate : Candidates())
    if (candidate.list == list) {
      _focus = WeakOf(*candidate.object);
      return;
    }
}

bool FocusNavigator::HandleKey(KeyCode key, bool shift) {
  switch (key) {
    case KeyCode::Tab:
      _shown = true;
      return Step(!shift);
    case KeyCode::UpArrow:
    case KeyCode::DownArrow:
    case KeyCode::LeftArrow:
    case KeyCode::RightArrow:
      // Returning false leaves the key unused, so the component that wants the arrows still gets
      // it.
      if (ArrowsTaken()) return false;
      _shown = true;
      return Move(key == KeyCode::UpArrow     ? Vector2{0, 1}
                  : key == KeyCode::DownArrow ? Vector2{0, -1}
                  : key == KeyCode::LeftArrow ? Vector2{-1, 0}
                                              : Vector2{1, 0});
    case KeyCode::Return:
    case KeyCode::Space:
      _shown = true;
      return Activate();
    case KeyCode::PageUp:
    case KeyCode::PageDown:
    case KeyCode::Home:
    case KeyCode::End:
      _shown = true;
      return MoveInList(key);
    default:
      return false;
  }
}

// Searches the active scene for one live, enabled reader that wants the arrows now; once found,
// the rest of the walk returns at once.
bool FocusNavigator::ArrowsTaken() const {
  bool taken = false;
  const auto visit = [&](auto& self, const GameObject& object) -> void {
    if (taken || !object.activeInHierarchy()) return;
    for (const auto& component : object.components())
      if (const auto* reader = dynamic_cast<const IArrowKeysReader*>(component.get());
          reader != nullptr && component->IsAlive() && component->enabled() && reader->WantsArrowKeys())
        taken = true;
    for (const auto& child : object.children()) self(self, *child);
  };
  for (const auto& root : _scene.roots()) visit(visit, *root);
  return taken;
}

bool FocusNavigator::Step(bool forward) {
  const auto order = Candidates();
  if (order.empty()) return false;
  const GameObject* current = focused();
  const auto at = std::find_if(order.begin(), order.end(), [&](const Candidate& c) { return c.object == current; });
  if (at == order.end()) {
    SetFocus(forward ? order.front() : order.back());
  } else {
    const auto index = static_cast<std::size_t>(at - order.begin());
    // Adding size - 1 steps back without going below zero in unsigned arithmetic: among 5
    // elements, index 0 goes to 4 % 5 = 4, and forward from 4 to 5 % 5 = 0.
    SetFocus(order[(index + (forward ? 1 : order.size() - 1)) % order.size()]);
  }
  return true;
}

bool FocusNavigator::Move(Vector2 direction) {
  const auto order = Candidates();
  if (order.empty()) return false;
  const GameObject* current = focused();
  const auto at = std::find_if(order.begin(), order.end(), [&](const Candidate& c) { return c.object == current; });
  if (at == order.end()) {
    const bool forward = direction.y < 0 || direction.x > 0;
    SetFocus(forward ? order.front() : order.back());
    return true;
  }
  const Vector2 from = Center(at->rect);
  const Candidate* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Candidate& candidate : order) {
    const Vector2 way = Center(candidate.rect) - from;
    const float along = way.x * direction.x + way.y * direction.y;
    if (candidate.object == current || along <= 0.5f) continue;
    // The cross product's size is the distance aside. Going right, an element 100 along and 20
    // aside scores 100 + 3 * 20 = 160 and loses to one 150 straight ahead. Elements level with or
    // behind the start were skipped above.
    const float score = along + kAsideWeight * std::abs(way.x * direction.y - way.y * direction.x);
    if (score < bestScore) {
      bestScore = score;
      best = &candidate;
    }
  }
  if (best == nullptr) return false;
  SetFocus(*best);
  return true;
}

bool FocusNavigator::MoveInList(KeyCode key) {
  const auto order = Candidates();
  const GameObject* current = focused();
  const auto at = std::find_if(order.begin(), order.end(), [&](const Candidate& c) { return c.object == current; });
  ScrollRect* list = at != order.end() ? at->list : nullptr;
  if (list == nullptr) {
    // Without a focused row, the first vertical list in reading order is scrolled; a focused row's
    // own list is taken whatever its direction.
    const auto first = std::find_if(order.begin(), order.end(),
                                    [](const Candidate& c) { return c.list != nullptr && c.list->vertical; });
    if (first != order.end()) list = first->list;
  }
  if (list == nullptr) {
    if (order.empty() || (key != KeyCode::Home && key != KeyCode::End)) return false;
    SetFocus(key == KeyCode::Home ? order.front() : order.back());
    return true;
  }
  ListMove move{WeakOf(list->gameObject()), Pick::Nearest, {}};
  switch (key) {
    case KeyCode::Home:
      move.pick = Pick::First;
      list->MoveContentToStart();
      break;
    case KeyCode::End:
      move.pick = Pick::Last;
      list->MoveContentToEnd();
      break;
    default: {
      const float pages = key == KeyCode::PageDown ? 1.f : -1.f;
      const Rect view = list->ViewOnScreen();
      // The focus keeps its place in the view as the page turns; without one in the list, the view's middle.
      const Vector2 from = at != order.end() && at->list == list ? Center(at->rect) : Center(view);
      // Must be worked out before the scroll moves the content. With a view 400 high and the focus
      // at y 300, PageDown aims at y -100, the content point that a full page brings up to 300.
      move.target = list->content->InverseTransformPoint({from.x, from.y - pages * view.height, 0});
      list->ScrollPages(pages);
      break;
    }
  }
  _pendingMove = move;
  return true;
}

void FocusNavigator::Settle() {
  if (!_pendingMove) return;
  const ListMove move = *_pendingMove;
  // Cleared before the checks, so a move that finds its list gone or no row in view is dropped,
  // not retried next frame.
  _pendingMove.reset();
  const auto listObject = move.list.lock();
  if (!Exists(listObject)) return;
  const auto list = LiveComponent<ScrollRect>(*listObject);
  if (!list || !list->content) return;
  const Rect view = list->ViewOnScreen();
  std::vector<Candidate> inView;
  // The view is tested again because Candidates also returns rows out of view when the focus is in
  // this list.
  for (const Candidate& candidate : Candidates())
    if (candidate.list == list.get() && view.Contains(Center(candidate.rect))) inView.push_back(candidate);
  if (inView.empty()) return;
  if (move.pick != Pick::Nearest) {
    SetFocus(move.pick == Pick::First ? inView.front() : inView.back());
    return;
  }
  const auto distance = [&](const Candidate& candidate) {
    const Vector2 middle = Center(candidate.rect);
    const Vector3 local = list->content->InverseTransformPoint({middle.x, middle.y, 0});
    return std::hypot(local.x - move.target.x, local.y - move.target.y);
  };
  // Distances are measured in the content's space, where the target was stored, so scrolling since
  // then does not shift it. On a tie the earlier row in reading order wins.
  SetFocus(*std::min_element(inView.begin(), inView.end(),
                             [&](const Candidate& a, const Candidate& b) { return distance(a) < distance(b); }));
}

bool FocusNavigator::Activate() {
  GameObject* current = focused();
  if (current == nullptr) return false;
  const auto order = Candidates();
  // A focused element may still be selectable yet out of a touch's reach, for example under an
  // overlay; the key then does nothing and stays unused.
  if (std::none_of(order.begin(), order.end(), [&](const Candidate& c) { return c.object == current; })) return false;
  if (const auto button = LiveComponent<Button>(*current)) {
    button->Click();
    return true;
  }
  if (const auto field = LiveComponent<TextField>(*current)) {
    _textFocus.Focus(*field);
    return true;
  }
  return false;
}

}  // namespace engine
