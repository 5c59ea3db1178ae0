/*
 * Turns edits into changes of a TextEditor, then redraws the field from that editor's state.
 * SetText and Apply both keep a copy of the old text, change the editor and hand the copy to
 * Announce, which refreshes the view and raises the event if the text differs. Refresh writes the
 * label and moves the parts over it, turning byte positions into x through WidthOf. A press does
 * not set the focus itself: it asks the UiSystem's TextFocus, which calls back SetFocused.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

void Show(const Ref<RectTransform>& part, bool shown) {
  if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

// Places a part anchored to the text's left edge over [left, right] of it.
void Span(const Ref<RectTransform>& part, float left, float right) {
  // Only x and width change, so the part keeps its own y and height: left 10 and right 34 give x
  // 10 and width 24.
  if (!part) return;
  part->SetAnchoredPosition({left, part->anchoredPosition().y});
  part->sizeDelta.x = right - left;
}

}  // namespace

void TextField::Awake() {
  // Must be read before the first Refresh, because ScrollTo moves the text and a later reading
  // would include the scroll.
  if (textComponent) _textHome = dynamic_cast<RectTransform&>(textComponent->transform()).anchoredPosition();
}

void TextField::OnDestroy() {
  // An unfocused field must not blur, or it would take the focus from another field.
  if (!_focused) return;
  if (auto* ui = services().Find<UiSystem>()) ui->textFocus().Blur();
}

void TextField::SetText(const std::string& text) {
  // A copy, since the editor is about to change the text it would be compared with.
  const std::string before = _editor.text();
  _editor.SetText(text);
  Announce(before);
}

void TextField::SetFocused(bool focused) {
  _focused = focused;
  Refresh();
}

void TextField::OnPointerDown(const PointerEventData&) {
  if (auto* ui = services().Find<UiSystem>()) ui->textFocus().Focus(*this);
}

void TextField::Apply(const TextEdit& edit, Input& input) {
  const std::string before = _editor.text();
  switch (edit.kind) {
    case TextEdit::Kind::Typed:
      _editor.Type(edit.text);
      break;
    case TextEdit::Kind::Composed:
      _editor.Compose(edit.text);
      break;
    case TextEdit::Kind::Key:
      // Escape is taken out of the input only if ApplyKey used it.
      if (ApplyKey(edit) && edit.key == KeyCode::Escape) input.UseKeyDown(KeyCode::Escape);
      break;
  }
  // A composition needs the redraw too, though it raises no event while the text itself stays the
  // same.
  Announce(before);
}

bool TextField::ApplyKey(const TextEdit& edit) {
  using Move = TextEditor::Move;
  // While a composition is open every key is refused, so an arrow or Backspace cannot disturb the
  // text around it; an Escape then stays in the input as well.
  if (!_editor.composition().empty()) return false;
  auto* clipboard = services().Find<Clipboard>();
  const auto selected = [&] {
    return _editor.text().substr(_editor.selectionStart(), _editor.selectionEnd() - _editor.selectionStart());
  };
  switch (edit.key) {
    case KeyCode::Escape:
      if (_editor.text().empty()) return false;
      _editor.Clear();
      return true;
    case KeyCode::Backspace:
      _editor.Backspace();
      return true;
    case KeyCode::Delete:
      _editor.Delete();
      return true;
    case KeyCode::LeftArrow:
      _editor.MoveCaret(Move::Left, edit.shift);
      return true;
    case KeyCode::RightArrow:
      _editor.MoveCaret(Move::Right, edit.shift);
      return true;
    case KeyCode::Home:
      _editor.MoveCaret(Move::Home, edit.shift);
      return true;
    case KeyCode::End:
      _editor.MoveCaret(Move::End, edit.shift);
      return true;
    case KeyCode::A:
      if (edit.control) _editor.SelectAll();
      return edit.control;
    case KeyCode::C:
    case KeyCode::X:
      if (!edit.control || !_editor.HasSelection()) return false;
      // Copying comes before the cut's Delete, because selected() reads the live selection.
      if (clipboard != nullptr) clipboard->SetText(selected());
      if (edit.key == KeyCode::X) _editor.Delete();
      return true;
    case KeyCode::V:
      if (edit.control && clipboard != nullptr) _editor.Paste(clipboard->Text());
      return edit.control;
    default:
      return false;
  }
}

void TextField::Announce(const std::string& before) {
  // The view is redrawn first, so listeners find the field already showing the new text.
  Refresh();
  if (_editor.text() != before) onValueChanged.Invoke(_editor.text());
}

float TextField::WidthOf(const std::string& prefix) const {
  auto* ui = services().Find<UiSystem>();
  // Callers must have checked textComponent, which is used below; Refresh does so on entry.
  if (ui == nullptr || prefix.empty()) return 0;
  return ui->fontMetrics().Width(prefix, textComponent->bold, textComponent->italic, textComponent->fontSize);
}

void TextField::Refresh() {
  if (!textComponent) return;
  const std::string shown = _editor.Shown();
  textComponent->SetText(shown);
  if (placeholder && placeholder->gameObject().activeSelf() != shown.empty())
    placeholder->gameObject().SetActive(shown.empty());
  const std::string& text = _editor.text();
  const std::size_t caretAt = _editor.caret();
  const float caretX = WidthOf(text.substr(0, caretAt));
  const bool composing = !_editor.composition().empty();
  // The composition sits at the caret, so its end is measured as one string with the text before
  // it: with "ab|cd" and "xy" composed, that is the width of "abxy".
  const float compositionEnd = composing ? WidthOf(text.substr(0, caretAt) + _editor.composition()) : caretX;
  ScrollTo(compositionEnd, WidthOf(shown));
  Show(caret, _focused);
  // The caret keeps its own width. The null test is needed here because arguments are evaluated
  // before Span makes its own.
  Span(caret, compositionEnd, compositionEnd + (caret ? caret->sizeDelta.x : 0));
  Show(selectionHighlight, _focused && _editor.HasSelection());
  Span(selectionHighlight, WidthOf(text.substr(0, _editor.selectionStart())),
       WidthOf(text.substr(0, _editor.selectionEnd())));
  Show(compositionUnderline, _focused && composing);
  Span(compositionUnderline, caretX, compositionEnd);
}

void TextField::ScrollTo(float caretX, float textWidth) {
  auto& text = dynamic_cast<RectTransform&>(textComponent->transform());
  const float visible = text.rect().width;
  // The first clamp moves no further than the caret requires: 100 visible, caret at 130 and scroll
  // 0 give the range 30 to 130, so the scroll becomes 30. The second stops at the text's ends, so
  // a text shortened to 80 goes back to 0 rather than leaving a gap.
  _scrolled = std::clamp(_scrolled, caretX - visible, caretX);
  _scrolled = std::clamp(_scrolled, 0.f, std::max(0.f, textWidth - visible));
  text.SetAnchoredPosition({_textHome.x - _scrolled, _textHome.y});
}

void TextField::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<TextField>("TextField")
      .Field("textComponent", &TextField::textComponent)
      .Field("placeholder", &TextField::placeholder)
      .Field("caret", &TextField::caret)
      .Field("selectionHighlight", &TextField::selectionHighlight)
      .Field("compositionUnderline", &TextField::compositionUnderline);
}

}  // namespace engine
