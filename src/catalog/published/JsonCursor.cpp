#include "catalog/published/JsonCursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/diagnostics/PrintableText.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

void AppendUtf8(std::string& out, unsigned codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Whether eight bytes all stand for themselves in a string: none a quote, a backslash, a control character or
// outside ASCII. Each test sets a byte's high bit where it holds, and a byte's borrow only reaches bytes above
// one that holds, so "any" is exact.
bool ArePlainCharacters(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  const auto anyBelow = [&](std::uint64_t word, unsigned char bound) { return (word - kOnes * bound) & ~word; };
  const auto anyEqual = [&](unsigned char c) { return anyBelow(bytes ^ (kOnes * c), 1); };
  return ((bytes | anyBelow(bytes, 0x20) | anyEqual('"') | anyEqual('\\')) & kHighBits) == 0;
}

}  // namespace

JsonCursor::JsonCursor(std::string_view text, const std::string& shownAs) : _text(text), _shownAs(shownAs) {}

void JsonCursor::Fail(const std::string& problem) const { FailAt(_at, problem); }

void JsonCursor::FailAt(std::size_t at, const std::string& problem) const {
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < at && i < _text.size(); ++i)
    if (_text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  throw engine::ContentError(
      _shownAs, "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1), problem);
}

void JsonCursor::SkipSpace() {
  while (_at < _text.size() && IsSpace(_text[_at])) ++_at;
}

char JsonCursor::Take() {
  if (_at >= _text.size()) Fail("malformed JSON: the text ends inside a value");
  return _text[_at++];
}

void JsonCursor::Expect(char c) {
  SkipSpace();
  if (_at >= _text.size() || _text[_at] != c)
    Fail(std::string("malformed JSON: expected '") + c + "'" + (_at >= _text.size() ? " where the text ends" : ""));
  ++_at;
}

JsonCursor::Kind JsonCursor::Peek() {
  SkipSpace();
  if (_at >= _text.size()) Fail("malformed JSON: expected a value where the text ends");
  const char c = _text[_at];
  if (c == '{') return Kind::Object;
  if (c == '[') return Kind::Array;
  if (c == '"') return Kind::String;
  if (c == '-' || (c >= '0' && c <= '9')) return Kind::Number;
  if (c == 't' || c == 'f' || c == 'n') return Kind::Literal;
  Fail("malformed JSON: expected a value");
}

void JsonCursor::Open() {
  // Told at the bracket that opens one level too many, just read.
  if (_depth == static_cast<std::size_t>(engine::kContentNestingLimit))
    FailAt(_at - 1,
           "nested deeper than " + std::to_string(engine::kContentNestingLimit) + " levels; expected at most that");
  if (_levels.size() == _depth) _levels.emplace_back();
  Level& level = _levels[_depth++];
  level.first = true;
  level.keys.clear();
}

void JsonCursor::BeginObject() {
  Expect('{');
  Open();
}

void JsonCursor::BeginArray() {
  Expect('[');
  Open();
}

const std::string* JsonCursor::NextMember() {
  Level& level = _levels[_depth - 1];
  SkipSpace();
  if (_at < _text.size() && _text[_at] == '}') {
    ++_at;
    --_depth;
    return nullptr;
  }
  if (!level.first) {
    Expect(',');
    SkipSpace();
  }
  level.first = false;
  if (_at >= _text.size() || _text[_at] != '"') Fail("malformed JSON: expected a key, a string");
  const std::size_t keyAt = _at;
  _key.clear();
  ReadStringInto(_key);
  if (std::find(level.keys.begin(), level.keys.end(), _key) != level.keys.end()) {
    _at = keyAt;
    Fail("the key '" + _key + "' is given twice; expected each key once in an object");
  }
  level.keys.push_back(_key);
  Expect(':');
  return &_key;
}

bool JsonCursor::NextElement() {
  Level& level = _levels[_depth - 1];
  SkipSpace();
  if (_at < _text.size() && _text[_at] == ']') {
    ++_at;
    --_depth;
    return false;
  }
  if (!level.first) Expect(',');
  level.first = false;
  return true;
}

std::string JsonCursor::ReadString() {
  SkipSpace();
  std::string out;
  ReadStringInto(out);
  return out;
}

void JsonCursor::ReadStringInto(std::string& out) {
  if (_at >= _text.size() || _text[_at] != '"') Fail("malformed JSON: expected a string");
  ++_at;
  while (true) {
    // Runs of characters that stand for themselves, the bulk of any text, are checked in place and copied in
    // one piece.
    const std::size_t start = _at;
    while (_at < _text.size()) {
      if (std::uint64_t bytes = 0; _text.size() - _at >= sizeof bytes) {
        std::memcpy(&bytes, _text.data() + _at, sizeof bytes);
        if (ArePlainCharacters(bytes)) {
          _at += sizeof bytes;
          continue;
        }
      }
      const auto c = static_cast<unsigned char>(_text[_at]);
      if (c == '"' || c == '\\' || c < 0x20) break;
      if (c < 0x80)
        ++_at;
      else
        PassUtf8Sequence();
    }
    out.append(_text.data() + start, _at - start);
    const char c = Take();
    if (c == '"') return;
    if (c != '\\') {
      --_at;
      Fail("malformed JSON: a control character inside a string must be escaped");
    }
    ReadEscape(out);
  }
}

unsigned JsonCursor::ReadHex4() {
  unsigned value = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = Take();
    value <<= 4;
    if (c >= '0' && c <= '9')
      value |= static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
      value |= static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      value |= static_cast<unsigned>(c - 'A' + 10);
    else
      FailAt(_at - 1, "malformed JSON: expected four hexadecimal digits after \\u");
  }
  return value;
}

// Faults of an escape are told at its backslash, just read.
void JsonCursor::ReadEscape(std::string& out) {
  const std::size_t escapeAt = _at - 1;
  const char c = Take();
  constexpr std::string_view kShort = "\"\\/bfnrt";
  constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
  if (const std::size_t which = kShort.find(c); which != std::string_view::npos) {
    out += kMeant[which];
    return;
  }
  if (c != 'u') FailAt(escapeAt, "malformed JSON: an unknown escape");
  unsigned codePoint = ReadHex4();
  if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
    FailAt(escapeAt, "malformed JSON: a low surrogate escaped without a high one");
  if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
    constexpr const char* kNoLow = "malformed JSON: a high surrogate escaped without a low one after it";
    if (_text.substr(_at, 2) != "\\u") FailAt(escapeAt, kNoLow);
    _at += 2;
    const unsigned low = ReadHex4();
    if (low < 0xDC00 || low > 0xDFFF) FailAt(escapeAt, kNoLow);
    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(out, codePoint);
}

// One character of two to four bytes, checked as well-formed UTF-8.
void JsonCursor::PassUtf8Sequence() {
  const std::size_t length = engine::Utf8SequenceLength(_text, _at);
  if (length == 0) Fail("malformed JSON: an ill-formed UTF-8 byte in a string");
  _at += length;
}

std::optional<std::uint64_t> JsonCursor::ReadUnsigned() {
  SkipSpace();
  const auto digit = [&] { return _at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9'; };
  const bool negative = _at < _text.size() && _text[_at] == '-';
  if (negative) ++_at;
  if (!digit()) Fail("malformed JSON: expected a digit");
  std::uint64_t value = 0;
  bool fits = true;
  if (_text[_at] == '0') {
    ++_at;
  } else {
    while (digit()) {
      const auto d = static_cast<std::uint64_t>(_text[_at++] - '0');
      if (value > (UINT64_MAX - d) / 10) fits = false;
      value = value * 10 + d;
    }
  }
  bool whole = true;
  if (_at < _text.size() && _text[_at] == '.') {
    ++_at;
    if (!digit()) Fail("malformed JSON: expected a digit after the decimal point");
    while (digit()) ++_at;
    whole = false;
  }
  if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
    ++_at;
    if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) ++_at;
    if (!digit()) Fail("malformed JSON: expected a digit in the exponent");
    while (digit()) ++_at;
    whole = false;
  }
  if (negative || !whole || !fits) return std::nullopt;
  return value;
}

void JsonCursor::ReadLiteral() {
  for (const std::string_view literal : {"true", "false", "null"})
    if (_text.substr(_at, literal.size()) == literal) {
      _at += literal.size();
      return;
    }
  Fail("malformed JSON: expected true, false or null");
}

void JsonCursor::Skip() {
  switch (Peek()) {
    case Kind::Object:
      BeginObject();
      while (NextMember()) Skip();
      return;
    case Kind::Array:
      BeginArray();
      while (NextElement()) Skip();
      return;
    case Kind::String:
      _skipped.clear();
      ReadStringInto(_skipped);
      return;
    case Kind::Number:
      ReadUnsigned();
      return;
    case Kind::Literal:
      ReadLiteral();
      return;
  }
}

void JsonCursor::End() {
  SkipSpace();
  if (_at != _text.size()) Fail("malformed JSON: expected the end of the text after the document");
}
