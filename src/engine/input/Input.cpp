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
struct PointerMove {
  Vector2 position;
};
struct ButtonChange {
  int button;
  bool down;
};
using Change = std::variant<KeyChange, PointerMove, ButtonChange>;

struct InputState {
  std::array<bool, kKeyCodeCount> keys{};
  std::array<bool, kKeyCodeCount> keysDown{};
  std::array<bool, kKeyCodeCount> keysUp{};
  std::array<bool, Input::kButtonCount> buttons{};
  std::array<bool, Input::kButtonCount> buttonsDown{};
  std::array<bool, Input::kButtonCount> buttonsUp{};
  Vector2 pointer;
  std::deque<Change> queue;
};
InputState g_input;

bool ValidButton(int button) { return button >= 0 && button < Input::kButtonCount; }
std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
}  // namespace

bool Input::GetKey(KeyCode key) { return g_input.keys[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return g_input.keysDown[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return g_input.keysUp[Index(key)]; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && g_input.buttons[static_cast<std::size_t>(button)]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && g_input.buttonsDown[static_cast<std::size_t>(button)]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && g_input.buttonsUp[static_cast<std::size_t>(button)]; }
Vector2 Input::mousePosition() { return g_input.pointer; }

void Input::QueueKey(KeyCode key, bool down) { g_input.queue.push_back(KeyChange{key, down}); }
void Input::QueuePointerMove(Vector2 position) { g_input.queue.push_back(PointerMove{position}); }
void Input::QueuePointerButton(int button, bool down) {
  if (ValidButton(button)) g_input.queue.push_back(ButtonChange{button, down});
}

void Input::Sample() {
  auto& s = g_input;
  s.keysDown.fill(false);
  s.keysUp.fill(false);
  s.buttonsDown.fill(false);
  s.buttonsUp.fill(false);
  std::array<bool, kKeyCodeCount> keyChanged{};
  std::array<bool, kButtonCount> buttonChanged{};
  bool anyButtonChanged = false;
  while (!s.queue.empty()) {
    const Change& change = s.queue.front();
    if (const auto* key = std::get_if<KeyChange>(&change)) {
      const auto i = Index(key->key);
      if (s.keys[i] != key->down) {
        if (keyChanged[i]) break;
        keyChanged[i] = true;
        s.keys[i] = key->down;
        (key->down ? s.keysDown : s.keysUp)[i] = true;
      }
    } else if (const auto* move = std::get_if<PointerMove>(&change)) {
      // A move after a button change belongs to the next frame, so a press is seen where it happened.
      if (anyButtonChanged) break;
      s.pointer = move->position;
    } else if (const auto* button = std::get_if<ButtonChange>(&change)) {
      const auto i = static_cast<std::size_t>(button->button);
      if (s.buttons[i] != button->down) {
        if (buttonChanged[i]) break;
        buttonChanged[i] = true;
        anyButtonChanged = true;
        s.buttons[i] = button->down;
        (button->down ? s.buttonsDown : s.buttonsUp)[i] = true;
      }
    }
    s.queue.pop_front();
  }
}

void Input::Reset() { g_input = InputState{}; }

}  // namespace engine
