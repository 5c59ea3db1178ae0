#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The length of the well-formed UTF-8 sequence at the byte `at` (1 for ASCII), or 0 when the bytes there are not
// one: no overlong form, no surrogate, nothing past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Whether `text` holds a control character: C0 (below 0x20, NUL included), DEL, or C1 (U+0080 to U+009F).
bool HoldsControlCharacter(std::string_view text);
// Where the first control character at or after the byte `from` begins; none when there is none.
std::optional<std::size_t> FindControlCharacter(std::string_view text, std::size_t from = 0);

// `text` safe to print on one line of a terminal or a log: control characters become \n, \r, \t or \xHH
// (C1 as the two bytes of its UTF-8 form), as do bytes that are not part of well-formed UTF-8; everything
// else, non-ASCII letters included, stays. What it returns comes back unchanged from it.
std::string Printable(std::string_view text);

// `text` as Printable, at most `limit` bytes long: a longer one loses its middle to " … ", so it keeps its
// beginning and its end (where a message says what was expected) however much it quotes.
std::string PrintableLine(std::string_view text, std::size_t limit);

// "<file>: at <place>: <problem>", the one line every message about a faulty input file takes: the place is a
// JSON pointer ("/" for the whole file) or a line and column, and each part is printable and bounded, so the
// line stays under about 2,000 bytes however much of the file the parts quote.
std::string FileProblemLine(std::string_view file, std::string_view place, std::string_view problem);

}  // namespace engine
