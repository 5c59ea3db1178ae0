#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class EventSystem;
class GameObject;
class Input;
class Scene;
class ScrollRect;
class TextFocus;

// The keyboard's focus over the elements a touch could use now: interactable buttons and text fields whose
// middle a touch reaches (so an overlay's own controls are the only ones while it covers the page), and the
// rows of a scroll view whose viewport a touch reaches, scrolled into view as they take the focus.
//
// Tab and Shift+Tab go through them in reading order (top to bottom, then left to right; a scroll view's rows
// in its place, entered at the first or last row in view), wrapping round; the arrows go to the nearest one
// that way. Enter or Space clicks the focused button or starts typing in the focused field. PageUp and
// PageDown scroll the list holding the focus (else the page's first list) by its viewport's height and take
// the focus along, Home and End to its ends, to the first or last row; rows that a recycling list makes for
// the new place are chosen from once the frame's updates have run (Settle). While a field takes the typing
// only Tab and Shift+Tab are the focus's: they leave the field. With nothing focused, a key going forward
// focuses the first element and one going back the last. A key the focus acts on is taken out of the
// frame's key queries, so nothing else acts on it too.
//
// The focus is drawn only after a key has moved or used it (ringShown); a press of the pointer or a turn of
// the wheel hides it again, and a press on an element makes that the focus, so the next key goes on from
// there. Keys are read from the device (Input::deviceKeyPresses), as the pointer events are. Main thread.
class FocusNavigator {
 public:
  FocusNavigator(Scene& scene, EventSystem& events, TextFocus& textFocus);

  // The pointer phase, after the pointer events and the typing; `typing`: a field held the typing as the
  // frame began.
  void Process(Input& input, bool typing);
  // The render phase, before anything draws: finishes a list move waiting for the rows of the new place.
  void Settle();

  // The focused element, while it exists, is active and can take the focus; else null.
  GameObject* focused() const;
  // The focus is to be drawn: a key used it last and it is on an element.
  bool ringShown() const { return _shown && focused() != nullptr; }

 private:
  struct Candidate {
    GameObject* object = nullptr;
    Rect rect;                   // on the screen
    ScrollRect* list = nullptr;  // the innermost scroll view whose content holds it
  };
  enum class Pick { First, Last, Nearest };
  struct ListMove {
    std::weak_ptr<GameObject> list;  // the scroll view's object
    Pick pick = Pick::First;
    Vector3 target;  // Nearest: the point, in the content's space, the focus goes nearest to
  };

  // Every element that could take the focus now, in reading order; a list's rows out of its view only when
  // the focus is in that list.
  std::vector<Candidate> Candidates() const;
  // A list that the pointer scrolled away from its focused row (maybe recycling the row for another place):
  // the keys take up from its first row in view.
  void TakeUpInView();
  bool HandleKey(KeyCode key, bool shift);
  bool Step(bool forward);
  bool Move(Vector2 direction);
  bool MoveInList(KeyCode key);
  bool Activate();
  bool ArrowsTaken() const;
  void SetFocus(const Candidate& candidate);

  Scene& _scene;
  EventSystem& _events;
  TextFocus& _textFocus;
  std::weak_ptr<GameObject> _focus;
  bool _shown = false;
  std::optional<ListMove> _pendingMove;
};

}  // namespace engine
