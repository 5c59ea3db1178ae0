/*
 * Follows the banner adapter from its first load through showing, hiding, failing and retrying, by
 * looking at the views the simulated SDK holds. A banner announces its first successful load once
 * and on the main thread, although the view goes on refreshing. Failed loads are repeated with a
 * new view after growing waits, except for a missing fill, which ends loading. The fixture counts
 * the announcements and the requests for the live banner id.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/admob/BannerAd.h"
#include "support/AdmobTestWorld.h"

namespace admob_test {
namespace {

using namespace std::chrono_literals;

using platform::admob::AdUnitBehaviour;
using Scripts::AD::Admob::BannerAd;
using Scripts::AD::AdsInterfaces::IBannerAd;

class BannerAdTest : public AdmobTestWorld {
 protected:
  // The order matters: Start creates the controller, so subscribing is possible only after it, and
  // Initialize begins the first load, so subscribing later could miss the announcement.
  void StartWith(const AdUnitBehaviour& behaviour, platform::admob::AdmobSdkSettings settings = InstantSettings()) {
    settings.adUnits[LiveKeys().BannerAdId] = behaviour;
    Start(false, std::move(settings));
    Subscribe();
    controller->Initialize();
    Settle();
  }
  void Subscribe() {
    controller->BannerAd()->SubscribeOnLoadedEvent([this](IBannerAd& banner) {
      // Stores the address, so a test can tell which banner announced itself as well as how often.
      announcedBy.push_back(&banner);
      // Once false it stays false, so a single announcement on the wrong thread is not hidden by
      // later good ones.
      announcedOnMainThread = announcedOnMainThread && OnMainThread();
    });
  }
  BannerAd& Banner() { return *controller->BannerAd(); }
  int Requests() { return sdk->LoadRequestCount(LiveKeys().BannerAdId); }

  std::vector<IBannerAd*> announcedBy;
  bool announcedOnMainThread = true;
};

TEST_F(BannerAdTest, AnnouncesItsFirstLoadOnceOnTheMainThreadThoughTheViewKeepsLoading) {
  auto settings = InstantSettings();
  // A refresh every 1 ms makes the view load again many times during the 20 ms sleep, while one
  // announcement is still all that may arrive.
  settings.bannerRefresh = 1ms;
  StartWith({.latency = 0ms}, settings);
  ASSERT_TRUE(PumpUntil([&] { return !announcedBy.empty(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // several refreshes on the SDK thread
  Settle();

  EXPECT_EQ(announcedBy, std::vector<IBannerAd*>{&Banner()});
  EXPECT_TRUE(announcedOnMainThread);
  const auto banners = sdk->Banners();
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].position, platform::admob::AdPosition::Bottom);
  EXPECT_TRUE(banners[0].loaded);
}

TEST_F(BannerAdTest, ShowAndHideReachTheViewAndDoNothingWithoutOne) {
  Start();
  // There is no view before initialisation, so both calls must pass quietly and must not create
  // one.
  Banner().Show();
  Banner().Hide();
  EXPECT_TRUE(sdk->Banners().empty());

  controller->Initialize();
  Settle();
  Banner().Hide();
  ASSERT_EQ(sdk->Banners().size(), 1u);
  EXPECT_FALSE(sdk->Banners()[0].visible);
  Banner().Show();
  EXPECT_TRUE(sdk->Banners()[0].visible);
}

TEST_F(BannerAdTest, FailedLoadsRetryWithAFreshViewAfterGrowingWaitsThatResetOnSuccess) {
  world.SetTimeScale(0);
  StartWith({.fill = false, .latency = 0ms, .loadErrorCode = 2, .loadErrorMessage = "Network error."});
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Admob banner ad LoadAdError message is Network error."));

  // The waits double until 8 s and stay there. The count is read before the wait, so the measured
  // time ends with the very next request.
  for (const double expected : {2.0, 4.0, 8.0, 8.0}) {
    const int before = Requests();
    EXPECT_NEAR(SecondsUntil([&] { return Requests() == before + 1; }), expected, 0.06);
    EXPECT_EQ(sdk->Banners().size(), 1u) << "the failed view is destroyed before the new one loads";
  }
  // The behaviour changes while the next wait is already running, so the successful load still
  // comes after the full 8 s.
  sdk->SetAdUnitBehaviour(LiveKeys().BannerAdId, {.latency = 0ms});
  EXPECT_NEAR(SecondsUntil([&] { return !announcedBy.empty(); }), 8.0, 0.06);

  // Only a new LoadAd replaces a loaded view; its failure waits the shortest delay again.
  sdk->SetAdUnitBehaviour(LiveKeys().BannerAdId, {.fill = false, .latency = 0ms, .loadErrorCode = 2});
  Banner().LoadAd();
  Settle();
  // The reload has failed by now and is already counted, so the next request is its retry. The 2 s
  // show that the success in between reset the waits.
  const int before = Requests();
  EXPECT_NEAR(SecondsUntil([&] { return Requests() == before + 1; }), 2.0, 0.06);
  EXPECT_EQ(announcedBy.size(), 1u);
  EXPECT_EQ(sdk->OffMainThreadRequestCount(), 0);
}

TEST_F(BannerAdTest, NoFillStopsItAndALaterLoadOnlyRemovesTheFailedView) {
  StartWith({.fill = false, .latency = 0ms, .loadErrorCode = 3, .loadErrorMessage = "No fill."});
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Admob banner ad LoadAdError message is No fill."));
  EXPECT_EQ(sdk->Banners().size(), 1u) << "the failed view stays held";

  // 30 s is well past the longest wait of 8 s, so a retry would have happened by now.
  StepSettled(30);
  Banner().LoadAd();
  Settle();
  // The one request is the initial load. LoadAd clears away the failed view but asks for no new
  // ad, which leaves no banner at all.
  EXPECT_EQ(Requests(), 1);
  EXPECT_TRUE(sdk->Banners().empty());
  EXPECT_TRUE(announcedBy.empty());
}

}  // namespace
}  // namespace admob_test
