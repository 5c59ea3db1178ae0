#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Byte offsets of user-perceived characters (extended grapheme clusters) in UTF-8 text, so an edit never
// splits "e" from its combining accent or an emoji from its skin-tone modifier. Offsets are clamped into the
// text; bytes that are no valid UTF-8 count as one character each.

// The boundary after the character that begins at or spans `offset`; the text's size at its end.
std::size_t NextGraphemeBoundary(std::string_view text, std::size_t offset);
// The boundary before `offset`; 0 at the start.
std::size_t PreviousGraphemeBoundary(std::string_view text, std::size_t offset);

// `text` with every invalid byte sequence replaced by U+FFFD, so what was typed or pasted can be measured,
// drawn and broken into characters.
std::string ValidUtf8(std::string_view text);

}  // namespace engine
