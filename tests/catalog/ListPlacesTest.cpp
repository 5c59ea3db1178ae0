#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "catalog/ListPlaces.h"

namespace {

// Rows of 100, ads of 50, 10 apart, below a padding of 5 and above one of 7: every place's top worked out by
// hand is 5 + 50 × (ads above) + 100 × (items above) + 10 × (rows above).
ListPlaces::Layout Layout(std::size_t addonsBetweenAds) { return {addonsBetweenAds, 100, 50, 10, 5, 7}; }

struct PlacesCase {
  const char* name;
  std::size_t addons;
  std::size_t addonsBetweenAds;
  std::string rows;  // each place: its add-on's index, or "ad"
  double contentHeight;
  std::pair<double, double> band;
  std::pair<std::size_t, std::size_t> overlapping;
};

void PrintTo(const PlacesCase& c, std::ostream* stream) { *stream << c.name; }

class ListPlacesTest : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(ListPlacesTest, PlacesAdsAfterEveryNthAddonAndFindsTheRowsInABand) {
  const PlacesCase& c = GetParam();
  const ListPlaces places(c.addons, Layout(c.addonsBetweenAds));
  std::string rows;
  for (std::size_t place = 0; place < places.count(); ++place)
    rows += (place == 0 ? "" : " ") + (places.IsAd(place) ? std::string("ad") : std::to_string(places.AddonAt(place)));
  EXPECT_EQ(rows, c.rows);
  EXPECT_DOUBLE_EQ(places.ContentHeight(), c.contentHeight);
  EXPECT_EQ(places.Overlapping(c.band.first, c.band.second), c.overlapping);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListPlacesTest,
    ::testing::Values(PlacesCase{"Empty", 0, 2, "", 12, {-100, 100}, {0, 0}},
                      PlacesCase{"NoAds", 3, 0, "0 1 2", 332, {-100, 10000}, {0, 3}},
                      PlacesCase{"EndingWithAnAd", 4, 2, "0 1 ad 2 3 ad", 562, {500, 10000}, {5, 6}},
                      // Place 6 stands from 565 to 665.
                      PlacesCase{"LastRowOnly", 5, 2, "0 1 ad 2 3 ad 4", 672, {600, 10000}, {6, 7}},
                      // The ad at place 2 stands from 225 to 275, place 3 from 285.
                      PlacesCase{"AcrossAnAd", 5, 2, "0 1 ad 2 3 ad 4", 672, {270, 290}, {2, 4}},
                      // The top padding alone, and the spacing between places 0 and 1, hold no row.
                      PlacesCase{"InThePadding", 5, 2, "0 1 ad 2 3 ad 4", 672, {0, 5}, {0, 0}},
                      PlacesCase{"InTheSpacing", 5, 2, "0 1 ad 2 3 ad 4", 672, {105, 115}, {1, 1}},
                      PlacesCase{"BelowTheEnd", 5, 2, "0 1 ad 2 3 ad 4", 672, {700, 900}, {7, 7}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
