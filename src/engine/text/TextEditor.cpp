/*
 * Edits one line of text through a caret and an anchor, with the selection lying between them.
 * Insertions and deletions go through ReplaceSelection, which leaves both at the end of the new
 * text. An unfinished composition is kept outside the text and only spliced in at the caret for
 * display; while it lasts, caret moves, selecting all and deletions are ignored.
 */
#include "engine/text/TextEditor.h"

#include "engine/text/Graphemes.h"

namespace engine {

namespace {

// Line breaks and tabs become spaces, so "a\r\nb" gets two; other control bytes vanish. Bytes from
// 0x80 up belong to longer characters and pass through.
std::string OneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (const char c : ValidUtf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\r' || c == '\t')
      line.push_back(' ');
    else if (byte >= 0x20 && byte != 0x7F)
      line.push_back(c);
  }
  return line;
}

}  // namespace

std::string TextEditor::Shown() const {
  if (_composition.empty()) return _text;
  return _text.substr(0, _caret) + _composition + _text.substr(_caret);
}

void TextEditor::SetText(std::string_view text) {
  _text = OneLine(text);
  _caret = _anchor = _text.size();
  _composition.clear();
}

void TextEditor::ReplaceSelection(const std::string& with) {
  const std::size_t start = selectionStart();
  _text.replace(start, selectionEnd() - start, with);
  _caret = _anchor = start + with.size();
}

void TextEditor::Type(std::string_view typed) {
  _composition.clear();
  ReplaceSelection(OneLine(typed));
}

void TextEditor::Compose(std::string_view composition) {
  // Only the first piece of a composition removes the selection, as typing would; later calls just
  // swap the composition.
  if (_composition.empty() && !composition.empty()) ReplaceSelection({});
  _composition = OneLine(composition);
}

void TextEditor::MoveCaret(Move move, bool select) {
  if (!_composition.empty()) return;
  // Without select, Left or Right collapses a selection to that side instead of stepping a
  // character further.
  if (!select && HasSelection() && (move == Move::Left || move == Move::Right)) {
    _caret = _anchor = move == Move::Left ? selectionStart() : selectionEnd();
    return;
  }
  switch (move) {
    case Move::Left:
      _caret = PreviousGraphemeBoundary(_text, _caret);
      break;
    case Move::Right:
      _caret = NextGraphemeBoundary(_text, _caret);
      break;
    case Move::Home:
      _caret = 0;
      break;
    case Move::End:
      _caret = _text.size();
      break;
  }
  if (!select) _anchor = _caret;
}

void TextEditor::SelectAll() {
  if (!_composition.empty()) return;
  _anchor = 0;
  _caret = _text.size();
}

void TextEditor::Backspace() {
  if (!_composition.empty()) return;
  // With nothing selected, the character before the caret is selected first, so one removal serves
  // both cases. At the start the range stays empty and nothing changes.
  if (!HasSelection()) _anchor = PreviousGraphemeBoundary(_text, _caret);
  ReplaceSelection({});
}

void TextEditor::Delete() {
  if (!_composition.empty()) return;
  if (!HasSelection()) _anchor = NextGraphemeBoundary(_text, _caret);
  ReplaceSelection({});
}

}  // namespace engine
