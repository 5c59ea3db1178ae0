#pragma once

#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

// One thing that happened to the text being typed this frame, in the order it happened: text committed by the
// keyboard or an input method, the input method's composition so far (empty when it closed with nothing), or
// a key that went down with the modifiers then held, for the editing keys (moves, deletes, shortcuts).
struct TextEdit {
  enum class Kind { Typed, Composed, Key };
  Kind kind = Kind::Typed;
  std::string text;
  KeyCode key = KeyCode::Escape;
  bool shift = false;
  bool control = false;
};

}  // namespace engine
