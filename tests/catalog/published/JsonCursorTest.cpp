/*
 * Tests a strict JSON reader that walks a text from front to back. The syntax table skips over a
 * whole document and compares the exact refusal, place included, while the string and number
 * tables read a single value as the entire text. A further table moves one special character
 * through a run of letters to catch mistakes that depend on its position. A reading that succeeds
 * is followed by End(), which turns leftover text into a failure.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalog/published/JsonCursor.h"
#include "engine/content/ContentError.h"
#include "support/NameOfRow.h"

namespace {

// At() below repeats this name in its expected messages, so the two have to change together.
const std::string kShownAs = "doc.json";

// Reads `text` as one document of any shape; what it refuses, and why.
std::optional<std::string> Refusal(const std::string& text) {
  try {
    JsonCursor json(text, kShownAs);
    // Skip() goes over the whole value whatever its kind, nested ones included. End() then refuses
    // anything but the end, so `{} {}` is told at column 4, where the second document starts.
    json.Skip();
    json.End();
    return std::nullopt;
  } catch (const engine::ContentError& error) {
    // Only a ContentError counts as a refusal; another exception escapes and fails the test.
    return error.what();
  }
}

struct SyntaxRow {
  const char* name;
  std::string text;
  std::optional<std::string> refusal;  // none: read
};

// Printing the name alone keeps the ill-formed bytes and the long runs of brackets in some texts
// out of the test output.
void PrintTo(const SyntaxRow& row, std::ostream* stream) { *stream << row.name; }

class JsonCursorSyntax : public ::testing::TestWithParam<SyntaxRow> {};

TEST_P(JsonCursorSyntax, ReadsStrictJsonOnly) { EXPECT_EQ(Refusal(GetParam().text), GetParam().refusal); }

// Columns count from 1, and a text that stops too early is told one past its last character:
// `["abc` has five, so its refusal names column 6.
std::string At(int column, const std::string& problem) {
  return "doc.json: at line 1, column " + std::to_string(column) + ": " + problem;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, JsonCursorSyntax,
    ::testing::Values(
        SyntaxRow{"EveryKindOfValue",
                  R"( {"a": [1, -2.5e+3, 0, "x", true, false, null, {}, []], "b": {"c": "\u00e9"}} )", std::nullopt},
        SyntaxRow{"Multibyte", "[\"Замок\", \"\xF0\x9F\x8F\xB0\", \"\xE2\x80\x93\"]", std::nullopt},
        SyntaxRow{"DeepestNesting", std::string(128, '[') + std::string(128, ']'), std::nullopt},
        SyntaxRow{"NestedTooDeep", std::string(129, '[') + std::string(129, ']'),
                  At(129, "nested deeper than 128 levels; expected at most that")},
        SyntaxRow{"TrailingCommaInArray", "[1,]", At(4, "malformed JSON: expected a value")},
        SyntaxRow{"TrailingCommaInObject", R"({"a":1,})", At(8, "malformed JSON: expected a key, a string")},
        SyntaxRow{"LeadingComma", "[,1]", At(2, "malformed JSON: expected a value")},
        SyntaxRow{"MissingComma", "[1 2]", At(4, "malformed JSON: expected ','")},
        SyntaxRow{"MissingColon", R"({"a" 1})", At(6, "malformed JSON: expected ':'")},
        SyntaxRow{"KeyNotAString", "{a:1}", At(2, "malformed JSON: expected a key, a string")},
        SyntaxRow{"LeadingZero", "[01]", At(3, "malformed JSON: expected ','")},
        SyntaxRow{"BareMinus", "[-]", At(3, "malformed JSON: expected a digit")},
        SyntaxRow{"FractionWithoutDigits", "[1.]", At(4, "malformed JSON: expected a digit after the decimal point")},
        SyntaxRow{"ExponentWithoutDigits", "[1e]", At(4, "malformed JSON: expected a digit in the exponent")},
        SyntaxRow{"PlusSign", "[+1]", At(2, "malformed JSON: expected a value")},
        SyntaxRow{"ShortLiteral", "[tru]", At(2, "malformed JSON: expected true, false or null")},
        SyntaxRow{"TwoDocuments", "{} {}", At(4, "malformed JSON: expected the end of the text after the document")},
        SyntaxRow{"Unterminated", "[\"abc", At(6, "malformed JSON: the text ends inside a value")},
        SyntaxRow{"RawLineFeed", "[\"a\nb\"]",
                  "doc.json: at line 1, column 4: malformed JSON: a control character inside a string must be "
                  "escaped"},
        SyntaxRow{"UnknownEscape", R"(["\x"])", At(3, "malformed JSON: an unknown escape")},
        SyntaxRow{"ShortUnicodeEscape", R"(["\u12"])",
                  At(7, "malformed JSON: expected four hexadecimal digits after \\u")},
        SyntaxRow{"LoneLowSurrogate", R"(["\udc00"])",
                  At(3, "malformed JSON: a low surrogate escaped without a high one")},
        SyntaxRow{"HighSurrogateAlone", R"(["\ud800x"])",
                  At(3, "malformed JSON: a high surrogate escaped without a low one after it")},
        SyntaxRow{"OverlongSlash", "[\"\xC0\xAF\"]", At(3, "malformed JSON: an ill-formed UTF-8 byte in a string")},
        SyntaxRow{"OverlongThreeBytes", "[\"\xE0\x80\xAF\"]",
                  At(3, "malformed JSON: an ill-formed UTF-8 byte in a string")},
        SyntaxRow{"EncodedSurrogate", "[\"\xED\xA0\x80\"]",
                  At(3, "malformed JSON: an ill-formed UTF-8 byte in a string")},
        SyntaxRow{"PastTheLastCodePoint", "[\"\xF4\x90\x80\x80\"]",
                  At(3, "malformed JSON: an ill-formed UTF-8 byte in a string")},
        SyntaxRow{"LoneContinuationByte", "[\"a\x80\"]", At(4, "malformed JSON: an ill-formed UTF-8 byte in a string")},
        SyntaxRow{"CutSequence", "[\"\xD0\"]", At(3, "malformed JSON: an ill-formed UTF-8 byte in a string")},
        SyntaxRow{"KeyTwice", R"({"a":1,"b":2,"a":3})",
                  At(14, "the key 'a' is given twice; expected each key once in an object")},
        SyntaxRow{"SameKeyInSiblingObjects", R"([{"a":1},{"a":2}])", std::nullopt},
        SyntaxRow{"Empty", "", At(1, "malformed JSON: expected a value where the text ends")}),
    NameOfRow{});

struct StringRow {
  const char* name;
  std::string text;
  std::string value;
};

void PrintTo(const StringRow& row, std::ostream* stream) { *stream << row.name; }

class JsonCursorString : public ::testing::TestWithParam<StringRow> {};

// A bare string is a whole document here, so ReadString() can be the first call after
// construction.
TEST_P(JsonCursorString, DecodesItsEscapes) {
  JsonCursor json(GetParam().text, kShownAs);
  EXPECT_EQ(json.ReadString(), GetParam().value);
  EXPECT_NO_THROW(json.End());
}

// The surrogate pair d83c dff0 stands for one character: 0x10000 + (0x3c << 10) + 0x3f0 = 0x1F3F0,
// which is four bytes in UTF-8. Encoding the halves apart would give six bytes, which are not
// valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Rows, JsonCursorString,
                         ::testing::Values(StringRow{"Plain", R"("Castle")", "Castle"},
                                           StringRow{"ShortEscapes", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
                                           StringRow{"TwoByteEscape", R"("caf\u00e9")", "café"},
                                           StringRow{"ThreeByteEscape", R"("\u2013")", "\xE2\x80\x93"},
                                           StringRow{"SurrogatePair", R"("\ud83c\udff0")", "\xF0\x9F\x8F\xB0"},
                                           StringRow{"EscapedNul", R"("a\u0000b")", std::string("a\0b", 3)},
                                           StringRow{"RawMultibyteBesideEscapes", "\"Зам\\nок\"", "Зам\nок"}),
                         NameOfRow{});

// One character that is not plain ASCII text, put at every place of a long run of plain letters, so each place
// within a stretch that is passed over several bytes at a time is tried.
struct InRunRow {
  const char* name;
  std::string character;               // as written in the string
  std::optional<std::string> decoded;  // none: refused with `problem` at the character
  // Left empty in rows that decode, as only the refusal branch reads it.
  std::string problem;
};

void PrintTo(const InRunRow& row, std::ostream* stream) { *stream << row.name; }

class JsonCursorInRun : public ::testing::TestWithParam<InRunRow> {};

TEST_P(JsonCursorInRun, IsFoundWhereverItFallsInTheRun) {
  constexpr int kRun = 20;
  // Both ends are included, so the character takes 21 places, from right after the opening quote
  // to right before the closing one, while the run keeps its 20 letters.
  for (int before = 0; before <= kRun; ++before) {
    SCOPED_TRACE(before);
    // The letters before and after differ, so that a byte dropped, doubled or moved across the
    // character changes the result.
    const std::string head(static_cast<std::size_t>(before), 'a');
    const std::string tail(static_cast<std::size_t>(kRun - before), 'b');
    const std::string text = "\"" + head + GetParam().character + tail + "\"";
    if (GetParam().decoded) {
      JsonCursor json(text, kShownAs);
      EXPECT_EQ(json.ReadString(), head + *GetParam().decoded + tail);
      EXPECT_NO_THROW(json.End());
    } else {
      // Column 1 is the opening quote and the letters before the character follow it: with three
      // of them the character is at column 5.
      EXPECT_EQ(Refusal(text), At(before + 2, GetParam().problem));
    }
  }
}

// The rows sit on the edges of what may stand raw: 0x1F is the last character of the refused
// control range, the space right after it at 0x20 is plain, and 0x7F passes although ASCII counts
// it as a control character. The escaped quote must not be taken as the string's end.
INSTANTIATE_TEST_SUITE_P(
    Rows, JsonCursorInRun,
    ::testing::Values(InRunRow{"RawControlCharacter", "\x01", std::nullopt,
                               "malformed JSON: a control character inside a string must be escaped"},
                      InRunRow{"RawUnitSeparator", "\x1F", std::nullopt,
                               "malformed JSON: a control character inside a string must be escaped"},
                      InRunRow{"IllFormedByte", "\x80", std::nullopt,
                               "malformed JSON: an ill-formed UTF-8 byte in a string"},
                      InRunRow{"Escape", "\\n", "\n", ""}, InRunRow{"EscapedQuote", "\\\"", "\"", ""},
                      InRunRow{"TwoByteCharacter", "й", "й", ""}, InRunRow{"RawDelete", "\x7F", "\x7F", ""},
                      InRunRow{"Space", " ", " ", ""}),
    NameOfRow{});

struct NumberRow {
  const char* name;
  std::string text;
  // None does not mean refused: the number is well formed and gets consumed, but it has no value
  // to give as an unsigned 64-bit integer.
  std::optional<std::uint64_t> value;
};

void PrintTo(const NumberRow& row, std::ostream* stream) { *stream << row.name; }

class JsonCursorNumber : public ::testing::TestWithParam<NumberRow> {};

TEST_P(JsonCursorNumber, GivesOnlyWholeUnsignedValues) {
  JsonCursor json(GetParam().text, kShownAs);
  EXPECT_EQ(json.ReadUnsigned(), GetParam().value);
  // Without this check, a reader that stopped at the point or the exponent and gave no value would
  // pass with the rest unread.
  EXPECT_NO_THROW(json.End()) << "the whole number is read";
}

// The written form decides, not the amount: 1.0 and 1e3 are whole in value but carry a fraction or
// an exponent, and -0 has a sign, so none of them gives a value. The largest is 2^64 - 1; one more
// would wrap to 0 if the digits were summed without an overflow check.
INSTANTIATE_TEST_SUITE_P(Rows, JsonCursorNumber,
                         ::testing::Values(NumberRow{"Zero", "0", 0}, NumberRow{"Size", "39845888", 39845888},
                                           NumberRow{"Largest", "18446744073709551615", UINT64_MAX},
                                           NumberRow{"OnePastTheLargest", "18446744073709551616", std::nullopt},
                                           NumberRow{"Negative", "-5", std::nullopt},
                                           NumberRow{"NegativeZero", "-0", std::nullopt},
                                           NumberRow{"Fraction", "1.0", std::nullopt},
                                           NumberRow{"Exponent", "1e3", std::nullopt}),
                         NameOfRow{});

}  // namespace
