/*
 * Drives the banner waterfall with fake banners that load only when a test says so, which makes
 * the order of loads and calls exact. A table plays short sequences of steps and compares what
 * each banner was last told. The remaining tests cover how long the waterfall listens to a banner,
 * and what it does with a banner it was never given or with null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "ads/BannerAdWaterfall.h"
#include "support/FakeAds.h"

namespace ads_test {
namespace {

using Scripts::AD::BannerAdWaterfall;
using Visibility = FakeBannerAd::Visibility;

// One row of the table: the steps run from left to right, and the two visibilities are what the
// banners must hold after the last one. Untold means that the waterfall gave that banner no
// instruction.
struct BannerCase {
  const char* name;
  // S: Show, H: Hide, A: the first network's banner loads, B: the second's.
  std::string steps;
  Visibility first;
  Visibility second;
};

// A load with no earlier wish shows the banner. In AHB, A shows the first banner, H hides it and
// becomes the wish, and B's load takes that wish, so both end hidden.
const BannerCase kBannerCases[] = {
    {"nothing loaded: only the wish is kept", "HS", Visibility::Untold, Visibility::Untold},
    {"hidden before loading, hidden at its load", "HA", Visibility::Hidden, Visibility::Untold},
    {"hidden before loading, shown later", "HAS", Visibility::Shown, Visibility::Untold},
    {"the last wish before loading counts", "HSA", Visibility::Shown, Visibility::Untold},
    {"both load while shown, Hide reaches the first only", "ABH", Visibility::Hidden, Visibility::Shown},
    {"each gets the wish of its own first load", "AHB", Visibility::Hidden, Visibility::Hidden},
    {"the second network loading first is the one acted on", "BAH", Visibility::Shown, Visibility::Hidden},
    {"a reload of the later banner does not reach the waterfall", "ABHB", Visibility::Hidden, Visibility::Shown},
};

TEST(BannerAdWaterfallTest, FirstLoadsDecideWhichBannerShowsAndHow) {
  for (const BannerCase& banner : kBannerCases) {
    SCOPED_TRACE(banner.name);
    auto first = std::make_shared<FakeBannerAd>();
    auto second = std::make_shared<FakeBannerAd>();
    BannerAdWaterfall waterfall;
    // The order of adding does not decide which banner Hide reaches: in BAH the second one loaded
    // first and is the one hidden.
    waterfall.AddLastToWaterfall(first);
    waterfall.AddLastToWaterfall(second);

    for (const char step : banner.steps) {
      switch (step) {
        case 'S':
          waterfall.Show();
          break;
        case 'H':
          waterfall.Hide();
          break;
        case 'A':
          first->Load();
          break;
        case 'B':
          second->Load();
          break;
      }
    }
    EXPECT_EQ(first->visibility, banner.first);
    EXPECT_EQ(second->visibility, banner.second);
  }
}

TEST(BannerAdWaterfallTest, HearsEachBannerOnceAndLetsGoOfTheRestWhenItEnds) {
  auto first = std::make_shared<FakeBannerAd>();
  auto second = std::make_shared<FakeBannerAd>();
  {
    // The inner scope destroys the waterfall while both banners live on.
    BannerAdWaterfall waterfall;
    waterfall.AddLastToWaterfall(first);
    waterfall.AddLastToWaterfall(second);
    EXPECT_EQ(first->LoadedListenerCount(), 1u);

    first->Load();
    EXPECT_EQ(first->LoadedListenerCount(), 0u) << "the handler removes itself during the event's call";
    EXPECT_EQ(first->visibilityCalls, 1);
    first->Load();
    EXPECT_EQ(first->visibilityCalls, 1);
    // The second banner has not loaded yet, so its listener is still there for the waterfall's end
    // to remove.
    EXPECT_EQ(second->LoadedListenerCount(), 1u);
  }
  EXPECT_EQ(second->LoadedListenerCount(), 0u) << "a banner outliving the waterfall must not call into it";
  EXPECT_NO_THROW(second->Load());
  EXPECT_EQ(second->visibility, Visibility::Untold);
}

TEST(BannerAdWaterfallTest, IgnoresABannerItWasNotGiven) {
  auto added = std::make_shared<FakeBannerAd>();
  FakeBannerAd stranger;
  BannerAdWaterfall waterfall;
  waterfall.AddLastToWaterfall(added);

  // Called directly, because a banner that was never added has no listener to bring its load here.
  waterfall.OnLoadedBanner(stranger);
  EXPECT_EQ(stranger.visibility, Visibility::Untold);
  added->Load();
  waterfall.Hide();
  EXPECT_EQ(added->visibility, Visibility::Hidden) << "the stranger did not become the first-loaded banner";
}

TEST(BannerAdWaterfallTest, RefusesAnEmptyBanner) {
  BannerAdWaterfall waterfall;
  EXPECT_THROW(waterfall.AddLastToWaterfall(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace ads_test
