/*
 * Checks how catalog versions are compared and which strings count as one. The first table gives
 * pairs with their expected order, each compared both ways round. The second gives single strings
 * with a verdict and holds IsCatalogVersion and CompareCatalogVersions to the same rule: what the
 * one denies, the other has to refuse by throwing. Both tables run as value-parameterised suites,
 * a test for each row.
 */
#include <gtest/gtest.h>

#include <compare>
#include <stdexcept>
#include <string>

#include "catalog/published/CatalogVersion.h"
#include "support/NameOfRow.h"

namespace {

struct OrderRow {
  const char* name;
  const char* a;
  const char* b;
  std::strong_ordering order;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type; without it a failing row would be shown as raw bytes.
void PrintTo(const OrderRow& row, std::ostream* stream) { *stream << row.name; }

class CatalogVersionOrder : public ::testing::TestWithParam<OrderRow> {};

TEST_P(CatalogVersionOrder, ComparesNumberByNumber) {
  const OrderRow& row = GetParam();
  // For a row that is `less`, the turned comparison expects 0 <=> -1, which is `greater`; `equal`
  // gives 0 <=> 0 and stays `equal`.
  EXPECT_EQ(CompareCatalogVersions(row.a, row.b), row.order);
  // Turned round, the order turns too.
  EXPECT_EQ(CompareCatalogVersions(row.b, row.a), 0 <=> (row.order < 0 ? -1 : row.order > 0 ? 1 : 0));
}

// As text, 2027.10 would come before 2027.9 because '1' sorts before '9', and 99.0 after 100.
// These rows hold only if whole numbers are compared, 9 against 10 and 99 against 100.
INSTANTIATE_TEST_SUITE_P(
    Rows, CatalogVersionOrder,
    ::testing::Values(OrderRow{"Same", "2027.2", "2027.2", std::strong_ordering::equal},
                      OrderRow{"NextMinor", "2027.1", "2027.2", std::strong_ordering::less},
                      OrderRow{"TenAfterNineNotAsText", "2027.9", "2027.10", std::strong_ordering::less},
                      OrderRow{"LongerNumberIsLarger", "99.0", "100", std::strong_ordering::less},
                      OrderRow{"NextYearBeatsAnyMinor", "2028", "2027.99", std::strong_ordering::greater},
                      OrderRow{"MissingNumberIsZero", "2027.2", "2027.2.0", std::strong_ordering::equal},
                      OrderRow{"AddedNumberAfter", "2027.2", "2027.2.1", std::strong_ordering::less},
                      OrderRow{"LeadingZerosIgnored", "2027.02", "2027.2", std::strong_ordering::equal},
                      OrderRow{"AllZerosAreZero", "0.000", "0", std::strong_ordering::equal},
                      OrderRow{"EighteenDigits", "999999999999999999", "999999999999999998",
                               std::strong_ordering::greater}),
    NameOfRow{});

struct FormRow {
  const char* name;
  std::string version;
  bool isVersion;
};

void PrintTo(const FormRow& row, std::ostream* stream) { *stream << row.name; }

class CatalogVersionForm : public ::testing::TestWithParam<FormRow> {};

TEST_P(CatalogVersionForm, IsDecimalNumbersJoinedByDots) {
  const FormRow& row = GetParam();
  EXPECT_EQ(IsCatalogVersion(row.version), row.isVersion);
  // The refused text is paired with the valid "1", so the throw has to be about row.version.
  if (row.isVersion)
    EXPECT_EQ(CompareCatalogVersions(row.version, row.version), std::strong_ordering::equal);
  else
    EXPECT_THROW(CompareCatalogVersions(row.version, "1"), std::invalid_argument);
}

// The limits are tried from both sides: eight numbers pass and nine do not; nineteen digits fail
// here, while the 18-digit numbers of the table above are compared.
INSTANTIATE_TEST_SUITE_P(Rows, CatalogVersionForm,
                         ::testing::Values(FormRow{"OneNumber", "7", true}, FormRow{"TwoNumbers", "2027.1", true},
                                           FormRow{"EightNumbers", "1.2.3.4.5.6.7.8", true},
                                           FormRow{"NineNumbers", "1.2.3.4.5.6.7.8.9", false},
                                           FormRow{"NineteenDigits", std::string(19, '9'), false},
                                           FormRow{"Empty", "", false}, FormRow{"TrailingDot", "2027.", false},
                                           FormRow{"LeadingDot", ".2", false}, FormRow{"TwoDots", "2027..2", false},
                                           FormRow{"Letter", "2027.2a", false}, FormRow{"Negative", "-1", false},
                                           FormRow{"Space", "2027. 2", false}, FormRow{"Plus", "+1", false}),
                         NameOfRow{});

}  // namespace
