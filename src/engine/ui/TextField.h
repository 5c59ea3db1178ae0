#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/TextEdit.h"
#include "engine/text/TextEditor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Input;
class TypeRegistry;

// A one-line text box: a press on it gives it the focus (TextFocus), and while focused it takes the frame's
// typing: text and an input method's composition (shown underlined at the caret), Left/Right by character
// (with Shift, selecting), Home/End, Backspace/Delete by character or the selection, Control with A (all),
// C (copy), X (cut) or V (paste, the clipboard's text on one line); Escape empties it, and on an empty box goes
// on to whatever else reads Escape (the back key); Return closes the keyboard. The text is drawn by
// `textComponent` (plain text, left-aligned on one line); `placeholder` shows while there is nothing to show;
// `caret`, `selectionHighlight` and `compositionUnderline`, children of the text's object anchored to its left
// edge, are moved over the text and shown only when they mean something. A text longer than its rectangle
// slides left to keep the caret in it (a mask on the field clips the rest). Each change of the text (not of
// a composition) raises onValueChanged.
class TextField : public Component, public IPointerDownHandler {
 public:
  Ref<Label> textComponent;
  Ref<Graphic> placeholder;
  Ref<RectTransform> caret;
  Ref<RectTransform> selectionHighlight;
  Ref<RectTransform> compositionUnderline;
  Event<const std::string&> onValueChanged;

  void Awake() override;
  void Start() override { Refresh(); }
  void OnDestroy() override;

  const std::string& text() const { return _editor.text(); }
  const TextEditor& editor() const { return _editor; }
  // Replaces the text as a program does, raising onValueChanged when it differs.
  void SetText(const std::string& text);

  bool focused() const { return _focused; }
  // Called by the focus, which holds one field at a time.
  void SetFocused(bool focused);
  // One thing typed (Return aside, which is the focus's); an Escape it uses is taken out of `input`.
  void Apply(const TextEdit& edit, Input& input);

  void OnPointerDown(const PointerEventData& eventData) override;

  static void RegisterType(TypeRegistry& registry);

 private:
  // Applies one editing key; true when it was the field's to use.
  bool ApplyKey(const TextEdit& edit);
  void Refresh();
  void Announce(const std::string& before);
  float WidthOf(const std::string& prefix) const;

  // Keeps the caret, at `caretX` of the text, inside the text's rectangle.
  void ScrollTo(float caretX, float textWidth);

  TextEditor _editor;
  bool _focused = false;
  Vector2 _textHome;  // the text's anchored position, unscrolled
  float _scrolled = 0;
};

}  // namespace engine
