/*
 * Reduces text to a form in which two spellings match when their bytes are equal. The input is
 * first made valid UTF-8 and composed, then each code point is folded on its own and appended.
 * Both sides of a comparison must pass through here.
 */
#include "engine/text/SearchFolding.h"

#include <utf8proc.h>

#include <array>
#include <memory>

#include "engine/text/Graphemes.h"

namespace engine {

namespace {

constexpr utf8proc_int32_t kSmallShortI = 0x0439;  // й
constexpr utf8proc_int32_t kCapitalShortI = 0x0419;

void AppendUtf8(std::string& out, utf8proc_int32_t codepoint) {
  std::array<utf8proc_uint8_t, 4> bytes{};
  const auto length = utf8proc_encode_char(codepoint, bytes.data());
  out.append(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(length));
}

// `text` composed (NFC), so a decomposed "й" is one code point like a typed one.
std::string Composed(const std::string& text) {
  // The library allocates the result with malloc, hence the free. On failure it returns null and
  // the text goes on uncomposed.
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> composed(
      utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(text.c_str())), &std::free);
  return composed ? std::string(reinterpret_cast<const char*>(composed.get())) : text;
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
  // A NUL would end the composition early; it folds to nothing, as no name holds one.
  std::string valid = ValidUtf8(text);
  std::erase(valid, '\0');
  const std::string composed = Composed(valid);
  std::string folded;
  folded.reserve(composed.size());
  constexpr auto kOptions =
      static_cast<utf8proc_option_t>(UTF8PROC_CASEFOLD | UTF8PROC_COMPAT | UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK);
  std::array<utf8proc_int32_t, 32> pieces{};
  for (std::size_t at = 0; at < composed.size();) {
    utf8proc_int32_t codepoint = 0;
    const auto read = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(composed.data() + at),
                                       static_cast<utf8proc_ssize_t>(composed.size() - at), &codepoint);
    at += static_cast<std::size_t>(read > 0 ? read : 1);
    // Must come before the decomposition, which would split the letter into "и" and a breve and
    // then strip the breve as a mark. The capital becomes the small letter here because it skips
    // the case folding too.
    if (codepoint == kSmallShortI || codepoint == kCapitalShortI) {
      AppendUtf8(folded, kSmallShortI);
      continue;
    }
    int boundClass = UTF8PROC_BOUNDCLASS_START;
    // One code point can give several pieces: "ß" folds to two, "ss", while "Ё" splits into a
    // letter and a mark and keeps only "е".
    const auto count = utf8proc_decompose_char(codepoint, pieces.data(), static_cast<utf8proc_ssize_t>(pieces.size()),
                                               kOptions, &boundClass);
    // An error, or more pieces than the buffer holds, keeps the code point unfolded rather than
    // losing it.
    if (count < 0 || static_cast<std::size_t>(count) > pieces.size()) {
      AppendUtf8(folded, codepoint);
      continue;
    }
    for (utf8proc_ssize_t i = 0; i < count; ++i) AppendUtf8(folded, pieces[static_cast<std::size_t>(i)]);
  }
  return folded;
}

}  // namespace engine
