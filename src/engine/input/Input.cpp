/*
 * Turns a queue of device events into the state of one frame. The Queue methods only append;
 * Sample clears the last frame's edges, applies events from the front until one has to wait for
 * the next frame, then derives what the application may see from what the device has. The Get
 * queries read that filtered copy, the Device ones the raw state, and both hold still until the
 * next Sample.
 */
#include "engine/input/Input.h"

#include <array>
#include <deque>
#include <variant>

namespace engine {

namespace {
struct KeyChange {
  KeyCode key;
  bool down;
};
struct KeyRepeat {
  KeyCode key;
};
struct PointerMove {
  Vector2 position;
};
struct ButtonChange {
  int button;
  bool down;
};
struct Scroll {
  Vector2 steps;
};
struct TextChange {
  TextEdit::Kind kind;
  std::string text;
};
using Change = std::variant<KeyChange, KeyRepeat, PointerMove, ButtonChange, Scroll, TextChange>;

// The state of a set of keys or buttons this frame, as the device has it and as the application sees it.
template <std::size_t N>
struct Switches {
  // What the device has: held lasts from frame to frame, while down and up mark only changes made
  // in this one.
  std::array<bool, N> held{};
  std::array<bool, N> down{};
  std::array<bool, N> up{};
  // The current press belongs to a system view.
  std::array<bool, N> taken{};
  // What the application sees, worked out anew by each EndFrame.
  std::array<bool, N> appHeld{};
  std::array<bool, N> appDown{};
  std::array<bool, N> appUp{};

  void BeginFrame() {
    down.fill(false);
    up.fill(false);
  }
  // Runs after the frame's changes are applied. A key already held when the view appears is taken
  // as well: the application sees it stop being held but gets no up for it, then or at its
  // release.
  void EndFrame(bool heldBySystemView) {
    for (std::size_t i = 0; i < N; ++i) {
      if (heldBySystemView && (held[i] || down[i])) taken[i] = true;
      appHeld[i] = held[i] && !taken[i];
      appDown[i] = down[i] && !taken[i];
      appUp[i] = up[i] && !taken[i];
      // Cleared only after appUp is worked out, so the release that ends a taken press stays
      // hidden and the next press counts again. Pressed under the view and released after it
      // closed, a key gives the application neither down nor up.
      if (!held[i]) taken[i] = false;
    }
  }
};

bool ValidButton(int button) { return button >= 0 && button < Input::kButtonCount; }
// Nothing checks the range here, so a key must be below kKeyCodeCount.
std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
}  // namespace

struct Input::State {
  Switches<kKeyCodeCount> keys;
  Switches<Input::kButtonCount> buttons;
  Vector2 pointer;
  Vector2 scrollDelta;
  bool heldBySystemView = false;
  // Oldest first; what Sample leaves here opens the next frame.
  std::deque<Change> queue;
  std::vector<TextEdit> textEdits;
  std::vector<KeyPress> keyPresses;
  std::optional<Rect> textInputArea;
};

Input::Input() : _state(std::make_unique<State>()) {}

Input::~Input() = default;

bool Input::GetKey(KeyCode key) const { return _state->keys.appHeld[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) const { return _state->keys.appDown[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) const { return _state->keys.appUp[Index(key)]; }
bool Input::GetMouseButton(int button) const {
  return ValidButton(button) && _state->buttons.appHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) const {
  return ValidButton(button) && _state->buttons.appDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) const {
  return ValidButton(button) && _state->buttons.appUp[static_cast<std::size_t>(button)];
}
Vector2 Input::mousePosition() const { return _state->pointer; }
Vector2 Input::mouseScrollDelta() const { return _state->scrollDelta; }

// Takes effect at the next Sample, which reads the flag once the queue has been worked through.
void Input::SetHeldBySystemView(bool held) { _state->heldBySystemView = held; }
bool Input::DeviceMouseButton(int button) const {
  return ValidButton(button) && _state->buttons.held[static_cast<std::size_t>(button)];
}
bool Input::DeviceMouseButtonDown(int button) const {
  return ValidButton(button) && _state->buttons.down[static_cast<std::size_t>(button)];
}

void Input::QueueKey(KeyCode key, bool down) { _state->queue.push_back(KeyChange{key, down}); }
void Input::QueuePointerMove(Vector2 position) { _state->queue.push_back(PointerMove{position}); }
void Input::QueuePointerButton(int button, bool down) {
  // Other buttons are dropped here, which lets Sample index its arrays without a check.
  if (ValidButton(button)) _state->queue.push_back(ButtonChange{button, down});
}
void Input::QueueScroll(Vector2 steps) { _state->queue.push_back(Scroll{steps}); }
void Input::QueueKeyRepeat(KeyCode key) { _state->queue.push_back(KeyRepeat{key}); }
void Input::QueueText(std::string text) { _state->queue.push_back(TextChange{TextEdit::Kind::Typed, std::move(text)}); }
void Input::QueueComposition(std::string composition) {
  _state->queue.push_back(TextChange{TextEdit::Kind::Composed, std::move(composition)});
}

const std::vector<TextEdit>& Input::textEdits() const { return _state->textEdits; }
const std::vector<Input::KeyPress>& Input::deviceKeyPresses() const { return _state->keyPresses; }
// Hides only the down edge: GetKey still reports the key as held, and deviceKeyPresses keeps the
// press.
void Input::UseKeyDown(KeyCode key) { _state->keys.appDown[Index(key)] = false; }

void Input::SetTextInputArea(std::optional<Rect> area) { _state->textInputArea = area; }
std::optional<Rect> Input::textInputArea() const { return _state->textInputArea; }

void Input::Sample() {
  State& s = *_state;
  s.keys.BeginFrame();
  s.buttons.BeginFrame();
  s.scrollDelta = {};
  s.textEdits.clear();
  s.keyPresses.clear();
  std::array<bool, kKeyCodeCount> keyChanged{};
  std::array<bool, kButtonCount> buttonChanged{};
  bool anyButtonChanged = false;
  // Reads the modifiers as they stand at this point of the queue, so Shift queued before a letter
  // counts for it and Shift queued after does not.
  const auto editingKey = [&s](KeyCode key) {
    const bool shift = s.keys.held[Index(KeyCode::Shift)];
    s.textEdits.push_back({TextEdit::Kind::Key, {}, key, shift, s.keys.held[Index(KeyCode::Control)]});
    s.keyPresses.push_back({key, shift});
  };
  while (!s.queue.empty()) {
    const Change& change = s.queue.front();
    if (const auto* key = std::get_if<KeyChange>(&change)) {
      const auto i = Index(key->key);
      // A change to the state the key already has is dropped without an edge.
      if (s.keys.held[i] != key->down) {
        // Leaves the change at the front, and everything behind it waits too, which keeps the
        // order. With down, up, down queued for one key, three frames each take one.
        if (keyChanged[i]) break;
        keyChanged[i] = true;
        // Set before editingKey runs, so a press of Shift is itself recorded with shift true.
        s.keys.held[i] = key->down;
        (key->down ? s.keys.down : s.keys.up)[i] = true;
        if (key->down) editingKey(key->key);
      }
    } else if (const auto* repeat = std::get_if<KeyRepeat>(&change)) {
      // A repeat that arrives after the key's release is dropped.
      if (s.keys.held[Index(repeat->key)]) editingKey(repeat->key);
    } else if (const auto* move = std::get_if<PointerMove>(&change)) {
      // A move after a button change belongs to the next frame, so a press is seen where it happened.
      if (anyButtonChanged) break;
      // Several moves in one frame leave just the last position.
      s.pointer = move->position;
    } else if (const auto* button = std::get_if<ButtonChange>(&change)) {
      const auto i = static_cast<std::size_t>(button->button);
      if (s.buttons.held[i] != button->down) {
        // The same rule as for keys, but per button: two different buttons can change in one
        // frame.
        if (buttonChanged[i]) break;
        buttonChanged[i] = true;
        anyButtonChanged = true;
        s.buttons.held[i] = button->down;
        (button->down ? s.buttons.down : s.buttons.up)[i] = true;
      }
    } else if (const auto* scroll = std::get_if<Scroll>(&change)) {
      // Turned after a move that waits for the next frame, it waits as well, to reach what is under the pointer.
      if (anyButtonChanged) break;
      // Steps add up over the frame, unlike pointer positions.
      s.scrollDelta = s.scrollDelta + scroll->steps;
    } else if (const auto* text = std::get_if<TextChange>(&change)) {
      s.textEdits.push_back({text->kind, text->text});
    }
    // Reached when the change was applied or had no effect; the breaks above skip it. `change`
    // refers to the front element and is invalid from here on.
    s.queue.pop_front();
  }
  // Text typed under the view is discarded rather than kept for later; keyPresses stays for the
  // view's own controls.
  if (s.heldBySystemView) s.textEdits.clear();
  s.keys.EndFrame(s.heldBySystemView);
  s.buttons.EndFrame(s.heldBySystemView);
}

}  // namespace engine
