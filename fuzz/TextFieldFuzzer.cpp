// Editing events in, one after another, into the text of a text field: typed and pasted text, compositions,
// caret moves with and without selecting, deletes, select-all and clear. Whatever comes in, the text stays
// valid UTF-8 without control characters, the caret and the selection stay inside it on code-point boundaries,
// what is shown is the text with the composition at the caret, and a delete never makes the text longer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/Graphemes.h"
#include "engine/text/TextEditor.h"

namespace {

using engine::TextEditor;

bool OnCodePointBoundary(const std::string& text, std::size_t offset) {
  return offset == text.size() || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
}

void Check(const TextEditor& editor) {
  const std::string& text = editor.text();
  if (engine::ValidUtf8(text) != text) __builtin_trap();
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
  if (editor.caret() > text.size() || editor.selectionEnd() > text.size()) __builtin_trap();
  if (!OnCodePointBoundary(text, editor.caret()) || !OnCodePointBoundary(text, editor.selectionStart()) ||
      !OnCodePointBoundary(text, editor.selectionEnd()))
    __builtin_trap();
  const std::string expected = text.substr(0, editor.caret()) + editor.composition() + text.substr(editor.caret());
  if (editor.Shown() != expected) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TextEditor editor;
  std::size_t at = 0;
  // A piece of text: a length byte, then that many bytes (or what is left).
  const auto piece = [&]() -> std::string_view {
    if (at >= size) return {};
    const std::size_t length = data[at++] % 24;
    const std::size_t taken = length < size - at ? length : size - at;
    const std::string_view text(reinterpret_cast<const char*>(data + at), taken);
    at += taken;
    return text;
  };
  while (at < size) {
    const std::uint8_t op = data[at++];
    const bool select = (op & 0x80) != 0;
    const std::size_t before = editor.text().size();
    switch (op % 11) {
      case 0:
        editor.Type(piece());
        break;
      case 1:
        editor.Compose(piece());
        break;
      case 2:
        editor.Paste(piece());
        break;
      case 3:
        editor.MoveCaret(TextEditor::Move::Left, select);
        break;
      case 4:
        editor.MoveCaret(TextEditor::Move::Right, select);
        break;
      case 5:
        editor.MoveCaret(TextEditor::Move::Home, select);
        break;
      case 6:
        editor.MoveCaret(TextEditor::Move::End, select);
        break;
      case 7:
        editor.Backspace();
        if (editor.text().size() > before) __builtin_trap();
        break;
      case 8:
        editor.Delete();
        if (editor.text().size() > before) __builtin_trap();
        break;
      case 9:
        editor.SelectAll();
        break;
      case 10:
        editor.Clear();
        if (!editor.text().empty() || !editor.composition().empty()) __builtin_trap();
        break;
    }
    Check(editor);
  }
  return 0;
}
