/*
 * Passes UTF-8 text through FoldForSearch and compares the result byte for byte with the expected
 * search form, one named row for each rule.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/text/SearchFolding.h"
#include "support/NameOfRow.h"

namespace {

struct Row {
  const char* name;
  std::string text;
  std::string folded;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class FoldingTable : public ::testing::TestWithParam<Row> {};

TEST_P(FoldingTable, FoldsCaseAndAccents) { EXPECT_EQ(engine::FoldForSearch(GetParam().text), GetParam().folded); }

// The bytes CC 81 are a combining acute accent, which is dropped, while CC 86 is a combining
// breve, which turns И into the separate letter й. EF BF BD is U+FFFD, put in place of the invalid
// byte FF. The NUL row gives its length of 3, since the literal would otherwise end after "a".
INSTANTIATE_TEST_SUITE_P(Texts, FoldingTable,
                         ::testing::Values(Row{"LatinCapitals", "Sky ISLANDS", "sky islands"},
                                           Row{"PrecomposedAccent", "CAFÉ", "cafe"},
                                           Row{"DecomposedAccent", "Cafe\xCC\x81", "cafe"},
                                           Row{"SharpSFoldsToTwoLetters", "Straße", "strasse"},
                                           Row{"LigatureAndFullWidthForms", "ﬁＸ", "fix"},
                                           Row{"CyrillicCapitals", "ПРЫЖКИ", "прыжки"}, Row{"YoIsYe", "Ёлка", "елка"},
                                           Row{"ShortIStaysApartFromI", "ЙОД", "йод"},
                                           Row{"DecomposedShortIIsShortI", "И\xCC\x86", "й"},
                                           Row{"InvalidBytesFoldToReplacement", "a\xFF", "a\xEF\xBF\xBD"},
                                           Row{"NulIsLeftOut", std::string("a\0b", 3), "ab"}),
                         NameOfRow());

}  // namespace
