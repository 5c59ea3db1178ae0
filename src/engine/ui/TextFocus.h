#pragma once

#include <memory>

namespace engine {

class Input;
class TextField;

// Which text field takes the typing: the one pressed last, until a press lands outside it, Return closes it or
// it goes. Runs in the UI system's pointer phase, after the press that may focus a field and before the
// frame's per-frame callbacks, so an Escape the field uses never reaches the back key. While a field is
// focused the system's text input is asked for over it (Input::SetTextInputArea).
class TextFocus {
 public:
  void Focus(TextField& field);
  void Blur();
  TextField* focused() const;

  // Sends the frame's typing to the focused field.
  void Process(Input& input);

 private:
  std::weak_ptr<TextField> _field;
};

}  // namespace engine
