#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace {

using engine::TextLayout;
using engine::TextLook;
using engine::TextRun;

// Metrics that, like a real font's, are not additive: every measured text carries one side bearing, so a
// piece's width is only right when the piece is measured whole. Counts the bytes it is asked to measure.
class BearingMetrics : public engine::FontMetrics {
 public:
  float Width(std::string_view utf8, bool bold, bool, float size) override {
    measuredBytes += utf8.size();
    return static_cast<float>(utf8.size()) * size * (bold ? 0.6f : 0.5f) + kBearing;
  }
  float Ascent(bool, bool, float size) override { return size; }
  float LineHeight(bool, bool, float size) override { return size * 1.25f; }

  static constexpr float kBearing = 0.25f;
  std::size_t measuredBytes = 0;
};

const TextLook kPlain{false, false, {1, 1, 1, 1}, 10};
const TextLook kBold{true, false, {1, 1, 1, 1}, 10};

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

std::size_t TextBytes(const std::vector<TextRun>& runs) {
  std::size_t bytes = 0;
  for (const auto& run : runs) bytes += run.text.size();
  return bytes;
}

struct Case {
  const char* name;
  std::vector<TextRun> runs;
  float boxWidth;
  bool wrap;
};

void PrintTo(const Case& row, std::ostream* stream) { *stream << row.name; }

// Plain text is 5 units a character wide: a 100-unit box holds "word word word word" (19 characters, 95.25).
const std::vector<Case> kUnwrapped{
    {"OneLongLine", {{Repeated("word ", 2000), kPlain}}, 100, false},
    {"LongLinesBetweenLineFeeds", {{Repeated(Repeated("word ", 200) + "\n", 10), kPlain}}, 100, false},
    {"ShortLines", {{Repeated("ab\n", 2000), kPlain}}, 100, false},
};
const std::vector<Case> kWrapped{
    {"WrappedWords", {{Repeated("word ", 2000), kPlain}}, 100, true},
    {"WrappedLooks", {{"bold words ", kBold}, {Repeated("plain ", 50), kPlain}, {" more bold", kBold}}, 100, true},
    {"WordBrokenBetweenCharacters", {{Repeated("x", 4000), kPlain}}, 100, true},
};

std::vector<Case> AllLayouts() {
  std::vector<Case> all = kUnwrapped;
  all.insert(all.end(), kWrapped.begin(), kWrapped.end());
  return all;
}

class TextLayoutTable : public ::testing::TestWithParam<Case> {};

// Each piece is as wide as its own text measured whole and starts where the one before it ends; a line is
// as wide as its pieces.
TEST_P(TextLayoutTable, PiecesAreMeasuredWholeAndFollowOneAnother) {
  const Case& row = GetParam();
  BearingMetrics metrics;
  const TextLayout layout = engine::LayOutText(row.runs, row.boxWidth, row.wrap, 1, metrics);
  ASSERT_FALSE(layout.lines.empty());
  for (const auto& line : layout.lines) {
    float x = 0;
    for (const auto& piece : line.pieces) {
      EXPECT_FLOAT_EQ(piece.x, x);
      EXPECT_FLOAT_EQ(piece.width, metrics.Width(piece.text, piece.look.bold, piece.look.italic, piece.look.size));
      x = piece.x + piece.width;
    }
    EXPECT_FLOAT_EQ(line.width, x);
    if (row.wrap) {
      EXPECT_LE(line.width, row.boxWidth + 0.01f);
    }
  }
}

// What a layout keeps is its own text: a piece's characters are not held in a buffer the size of the
// whole run, however short the piece.
TEST_P(TextLayoutTable, PiecesHoldOnlyTheirOwnText) {
  const Case& row = GetParam();
  BearingMetrics metrics;
  const TextLayout layout = engine::LayOutText(row.runs, row.boxWidth, row.wrap, 1, metrics);
  const std::size_t smallest = std::string().capacity();
  for (const auto& line : layout.lines)
    for (const auto& piece : line.pieces)
      EXPECT_LE(piece.text.capacity(), 2 * std::max(piece.text.size(), smallest)) << "piece \"" << piece.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Rows, TextLayoutTable, ::testing::ValuesIn(AllLayouts()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class UnwrappedTextTable : public ::testing::TestWithParam<Case> {};

// Laying text out is linear in it: each byte is measured a few times at most, not once for every word that
// joins its line. (Wrapping measures a line again as it grows, which the box bounds.)
TEST_P(UnwrappedTextTable, TextIsMeasuredAFewTimesAtMost) {
  const Case& row = GetParam();
  BearingMetrics metrics;
  (void)engine::LayOutText(row.runs, row.boxWidth, row.wrap, 1, metrics);
  EXPECT_LE(metrics.measuredBytes, 3 * TextBytes(row.runs));
}

INSTANTIATE_TEST_SUITE_P(Rows, UnwrappedTextTable, ::testing::ValuesIn(kUnwrapped),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct BoundCase {
  const char* name;
  std::vector<TextRun> runs;
  std::string laidOut;  // every piece's text, in order
};

void PrintTo(const BoundCase& row, std::ostream* stream) { *stream << row.name; }

constexpr std::size_t kBound = engine::kLongestLaidOutText;
const std::string kCyrillic = "\u0436";  // two bytes

const std::vector<BoundCase> kBounded{
    {"TextAtTheBoundIsWhole", {{std::string(kBound, 'x'), kPlain}}, std::string(kBound, 'x')},
    {"LongerTextIsCutAtTheBound", {{std::string(kBound + 1000, 'x'), kPlain}}, std::string(kBound, 'x')},
    {"TheCutNeverSplitsACharacter",
     {{"x" + Repeated(kCyrillic, kBound / 2), kPlain}},
     "x" + Repeated(kCyrillic, kBound / 2 - 1)},
    {"TheBoundSpansRuns",
     {{std::string(6000, 'a'), kPlain}, {std::string(6000, 'b'), kBold}, {"c", kPlain}},
     std::string(6000, 'a') + std::string(kBound - 6000, 'b')},
    {"NothingAfterACutIsTaken",
     {{"x" + Repeated(kCyrillic, kBound / 2), kPlain}, {"y", kBold}},
     "x" + Repeated(kCyrillic, kBound / 2 - 1)},
};

class BoundedTextTable : public ::testing::TestWithParam<BoundCase> {};

// However long a text is, one layout takes no more of it than the bound, and only whole characters.
TEST_P(BoundedTextTable, OnlyTheTextWithinTheBoundIsLaidOut) {
  const BoundCase& row = GetParam();
  BearingMetrics metrics;
  const TextLayout layout = engine::LayOutText(row.runs, 1e9f, false, 1, metrics);
  std::string laidOut;
  for (const auto& line : layout.lines)
    for (const auto& piece : line.pieces) laidOut += piece.text;
  EXPECT_EQ(laidOut.size(), row.laidOut.size());
  EXPECT_TRUE(laidOut == row.laidOut);
}

INSTANTIATE_TEST_SUITE_P(Rows, BoundedTextTable, ::testing::ValuesIn(kBounded),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
