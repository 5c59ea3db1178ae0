#include "engine/text/Graphemes.h"

#include <utf8proc.h>

#include <algorithm>

namespace engine {

namespace {

struct Decoded {
  utf8proc_int32_t codepoint;
  std::size_t length;
};

// The code point at `offset`; an invalid byte reads as one replacement character.
Decoded DecodeAt(std::string_view text, std::size_t offset) {
  utf8proc_int32_t codepoint = 0;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset);
  const auto read = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - offset), &codepoint);
  if (read <= 0) return {0xFFFD, 1};
  return {codepoint, static_cast<std::size_t>(read)};
}

}  // namespace

std::size_t NextGraphemeBoundary(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  utf8proc_int32_t state = 0;
  Decoded previous = DecodeAt(text, offset);
  std::size_t at = offset + previous.length;
  while (at < text.size()) {
    const Decoded next = DecodeAt(text, at);
    if (utf8proc_grapheme_break_stateful(previous.codepoint, next.codepoint, &state)) break;
    previous = next;
    at += next.length;
  }
  return at;
}

std::size_t PreviousGraphemeBoundary(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  // Breaks depend on what comes before (emoji sequences, regional-indicator pairs), so the walk starts at the
  // beginning; the texts edited here are short.
  std::size_t boundary = 0;
  for (std::size_t at = 0; at < offset;) {
    boundary = at;
    at = NextGraphemeBoundary(text, at);
  }
  return boundary;
}

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at);
    utf8proc_int32_t codepoint = 0;
    const auto read = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - at), &codepoint);
    if (read > 0) {
      valid.append(text.substr(at, static_cast<std::size_t>(read)));
      at += static_cast<std::size_t>(read);
    } else {
      valid.append("\xEF\xBF\xBD");
      ++at;
    }
  }
  return valid;
}

}  // namespace engine
