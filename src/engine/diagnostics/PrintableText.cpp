/*
 * Decides which parts of a text can be shown as they are and turns the rest into visible escapes.
 * Utf8SequenceLength is the shared decoder: the control-character search, the escaping and the
 * shortening all rest on its answer, and take a single byte where it gives 0. That keeps them
 * agreed on where characters begin, so a long text is cut only between characters. Nothing is kept
 * between calls.
 */
#include "engine/diagnostics/PrintableText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // The length is checked before any later byte is read, so a sequence cut off by the end of the
  // text, such as E2 82 alone, gives 0 instead of a read past it.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = at + 2; i < at + length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

namespace {

// `length` must come from Utf8SequenceLength. C1 characters take two bytes: C2 85 (U+0085) counts,
// while C2 A0, the no-break space, does not.
bool IsControlSequence(std::string_view text, std::size_t at, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (length == 1) return lead < 0x20 || lead == 0x7F;
  return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  switch (byte) {
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      out += fmt::format("\\x{:02X}", byte);
  }
}

// The bytes of the character that ends at `end`: a well-formed sequence, or else the single byte before it.
std::size_t CharacterStartBefore(std::string_view text, std::size_t end) {
  // Only a sequence that reaches exactly to `end` counts: C3 A9 matches at length 2, while ASCII
  // and stray bytes match nothing and fall through. `end` must be at least 1.
  for (std::size_t length = 2; length <= 4 && length <= end; ++length)
    if (Utf8SequenceLength(text, end - length) == length) return end - length;
  return end - 1;
}

}  // namespace

std::optional<std::size_t> FindControlCharacter(std::string_view text, std::size_t from) {
  for (std::size_t at = from; at < text.size();) {
    // Plain ASCII, the bulk of most texts, is told apart without decoding a sequence.
    if (const auto byte = static_cast<unsigned char>(text[at]); byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) return at;
      ++at;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text, at);
    if (length != 0 && IsControlSequence(text, at, length)) return at;
    // A malformed byte is stepped over, not reported: a lone 85 is no control character here,
    // though Printable escapes it.
    at += length == 0 ? 1 : length;
  }
  return std::nullopt;
}

bool HoldsControlCharacter(std::string_view text) { return FindControlCharacter(text).has_value(); }

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, at);
    const std::size_t taken = length == 0 ? 1 : length;
    if (length == 0 || IsControlSequence(text, at, length)) {
      for (std::size_t i = at; i < at + taken; ++i) AppendEscaped(out, static_cast<unsigned char>(text[i]));
    } else {
      out.append(text.substr(at, taken));
    }
    at += taken;
  }
  return out;
}

std::string PrintableLine(std::string_view text, std::size_t limit) {
  // Printing never makes a text shorter, so limit + 1 bytes are enough to tell that it will not
  // fit, and a huge text is not escaped whole.
  std::string line = Printable(text.substr(0, limit + 1));
  if (line.size() <= limit && text.size() <= limit) return line;
  constexpr std::string_view kCut = " … ";
  if (limit < kCut.size()) return {};
  // Whole characters, each printed as Printable prints it, from either end while they fit in half the room.
  const std::size_t keep = (limit - kCut.size()) / 2;
  std::string head;
  std::size_t headEnd = 0;
  while (headEnd < text.size()) {
    const std::size_t length = std::max<std::size_t>(Utf8SequenceLength(text, headEnd), 1);
    const std::string printed = Printable(text.substr(headEnd, length));
    // A character whose printed form does not fit whole ends this half, so no escape is split.
    // With a limit of 300, the cut takes 5 bytes and each half gets 147.
    if (head.size() + printed.size() > keep) break;
    head += printed;
    headEnd += length;
  }
  std::vector<std::string> tail;
  std::size_t tailSize = 0;
  for (std::size_t tailStart = text.size(); tailStart > headEnd;) {
    const std::size_t start = CharacterStartBefore(text, tailStart);
    std::string printed = Printable(text.substr(start, tailStart - start));
    if (tailSize + printed.size() > keep) break;
    tailSize += printed.size();
    tail.push_back(std::move(printed));
    tailStart = start;
  }
  line = head + std::string(kCut);
  for (auto piece = tail.rbegin(); piece != tail.rend(); ++piece) line += *piece;
  return line;
}

// The three limits and 7 bytes of separators add up to at most 2007 bytes.
std::string FileProblemLine(std::string_view file, std::string_view place, std::string_view problem) {
  return PrintableLine(file, 300) + ": at " + PrintableLine(place.empty() ? "/" : place, 300) + ": " +
         PrintableLine(problem, 1400);
}

}  // namespace engine
