#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text of a one-line field as it is edited: its UTF-8 text, the caret and the selection (byte offsets at
// character boundaries), and an input method's composition, shown at the caret until it is committed as typed
// text or given up. Caret moves and deletes step by user-perceived character (engine/text/Graphemes.h).
// Whatever comes in is made valid UTF-8, and line breaks and tabs become spaces, other control characters
// are left out. While a composition is open the input method owns the editing keys: moves and deletes
// wait until it closes.
class TextEditor {
 public:
  const std::string& text() const { return _text; }
  std::size_t caret() const { return _caret; }
  // The selection runs between the anchor and the caret; empty when they meet.
  std::size_t selectionStart() const { return _anchor < _caret ? _anchor : _caret; }
  std::size_t selectionEnd() const { return _anchor < _caret ? _caret : _anchor; }
  bool HasSelection() const { return _anchor != _caret; }
  const std::string& composition() const { return _composition; }
  // The text with the composition at the caret, as the field shows it.
  std::string Shown() const;

  // Replaces the text; caret at its end, no selection or composition.
  void SetText(std::string_view text);
  // Text committed by the keyboard or the input method: replaces the selection and ends any composition.
  void Type(std::string_view typed);
  // The input method's text so far, replacing the selection when it opens; empty closes it with no text.
  void Compose(std::string_view composition);
  // Clipboard text: as typed, one line.
  void Paste(std::string_view pasted) { Type(pasted); }

  enum class Move { Left, Right, Home, End };
  // Moves the caret; `select` extends the selection from where it was, otherwise a move collapses it (Left
  // and Right to its own edge).
  void MoveCaret(Move move, bool select);
  void SelectAll();
  // Deletes the selection, or the character before (Backspace) or after (Delete) the caret.
  void Backspace();
  void Delete();
  // Empties the field.
  void Clear() { SetText({}); }

 private:
  void ReplaceSelection(const std::string& with);

  std::string _text;
  std::size_t _caret = 0;
  std::size_t _anchor = 0;
  std::string _composition;
};

}  // namespace engine
