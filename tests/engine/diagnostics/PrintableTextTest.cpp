/*
 * Checks how text from outside is made fit to print on one line: control characters and malformed
 * UTF-8 become backslash escapes, and valid text passes unchanged. The first table compares
 * Printable and HoldsControlCharacter on the same input, a separate test pins down the byte
 * offsets FindControlCharacter gives, and the last table covers PrintableLine, which also shortens
 * the text to a byte limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/diagnostics/PrintableText.h"

namespace {

using engine::HoldsControlCharacter;
using engine::Printable;
using engine::PrintableLine;

struct TextRow {
  const char* name;
  std::string text;
  std::string printed;
  // Not the same as text differing from printed: a malformed byte such as a lone 0x9B is escaped
  // but does not count as a control character.
  bool control;
};

void PrintTo(const TextRow& row, std::ostream* stream) { *stream << row.name; }

class PrintableTextTable : public ::testing::TestWithParam<TextRow> {};

TEST_P(PrintableTextTable, EscapesWhatCouldForgeOrGarbleALineAndKeepsTheRest) {
  const TextRow& row = GetParam();
  EXPECT_EQ(Printable(row.text), row.printed);
  EXPECT_EQ(HoldsControlCharacter(row.text), row.control);
  // This holds because an existing backslash is left alone, as the Backslash row shows; doubling
  // it would make the text grow with each pass.
  EXPECT_EQ(Printable(row.printed), row.printed) << "printing twice changes nothing";
  EXPECT_FALSE(HoldsControlCharacter(row.printed));
}

// Some literals are split because a hex escape takes in every hex digit that follows, so "\x9B"
// directly before "2J" would be read as one longer number. The Nul row passes a length because the
// string would otherwise end at its zero byte.
INSTANTIATE_TEST_SUITE_P(Rows, PrintableTextTable,
                         ::testing::Values(TextRow{"Plain", "maps/castle.addon", "maps/castle.addon", false},
                                           TextRow{"Cyrillic", "карты/замок.addon", "карты/замок.addon", false},
                                           TextRow{"FourByteLetter", "\xF0\x9F\x90\x8D", "\xF0\x9F\x90\x8D", false},
                                           TextRow{"Backslash", "a\\nb", "a\\nb", false},
                                           TextRow{"LineBreak", "m/x\nLoadResult: Success", "m/x\\nLoadResult: Success",
                                                   true},
                                           TextRow{"CarriageReturnAndTab", "a\rb\tc", "a\\rb\\tc", true},
                                           TextRow{"Nul", std::string("a\0b", 3), "a\\x00b", true},
                                           TextRow{"TerminalEscape", "\x1b[2J", "\\x1B[2J", true},
                                           TextRow{"Delete", "x\x7f", "x\\x7F", true},
                                           TextRow{"C1Control",
                                                   "x\xC2\x9B"
                                                   "2J",
                                                   "x\\xC2\\x9B2J", true},
                                           TextRow{"NoBreakSpace", "\xC2\xA0", "\xC2\xA0", false},
                                           TextRow{"LoneContinuationByte",
                                                   "a\x9B"
                                                   "b",
                                                   "a\\x9Bb", false},
                                           TextRow{"TruncatedSequence", "a\xD0", "a\\xD0", false},
                                           TextRow{"OverlongSlash", "\xC0\xAF", "\\xC0\\xAF", false},
                                           TextRow{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FindControlCharacterTest, GivesWhereTheFirstOneFromAPlaceBegins) {
  // A lone continuation byte and a no-break space (0xC2 0xA0) are no control characters; the C1 one begins
  // at its lead byte.
  const std::string text =
      "\x9B\xC2\xA0"
      "a\nb\xC2\x85"
      "c";
  // The bytes are 9B, C2 A0, a, line feed, b, C2 85, c, which puts the line feed at 4 and the C1
  // character at 6 and 7.
  EXPECT_EQ(engine::FindControlCharacter(text), 4u);
  EXPECT_EQ(engine::FindControlCharacter(text, 4), 4u);
  EXPECT_EQ(engine::FindControlCharacter(text, 5), 6u);
  EXPECT_EQ(engine::FindControlCharacter(text, 7), std::nullopt) << "the middle of a character is no start";
  EXPECT_EQ(engine::FindControlCharacter(text, text.size()), std::nullopt);
}

struct LineRow {
  const char* name;
  std::string text;
  // Counted in bytes of the escaped result, not in letters of the input.
  std::size_t limit;
  std::string line;
};

void PrintTo(const LineRow& row, std::ostream* stream) { *stream << row.name; }

class PrintableLineTable : public ::testing::TestWithParam<LineRow> {};

TEST_P(PrintableLineTable, KeepsBothEndsOfALongTextWithinTheLimit) {
  const LineRow& row = GetParam();
  const std::string line = PrintableLine(row.text, row.limit);
  EXPECT_EQ(line, row.line);
  EXPECT_LE(line.size(), row.limit);
  EXPECT_FALSE(engine::HoldsControlCharacter(line));
}

// The mark between the ends takes 5 bytes, two spaces and a three-byte ellipsis, and each end gets
// half of the rest. A limit of 17 leaves 12, so 6 digits a side. A limit of 19 leaves 7 a side,
// where just one 4-byte escape fits whole. A limit of 15 leaves 5 a side, which is two 2-byte
// letters with a byte unused.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrintableLineTable,
    ::testing::Values(LineRow{"FitsAsItIs", "a\tb", 10, "a\\tb"},
                      LineRow{"LongLosesItsMiddle", std::string(500, 'a') + "; expected a number", 30,
                              "aaaaaaaaaaaa … ted a number"},
                      LineRow{"MillionDigits", "1" + std::string(1'000'000, '0') + "2", 17, "100000 … 000002"},
                      LineRow{"EscapesCountTowardsTheLimit", std::string(8, '\0'), 19, "\\x00 … \\x00"},
                      LineRow{"NeverSplitsALetter", "жжжжжжжжжж", 15, "жж … жж"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
