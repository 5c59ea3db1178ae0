/*
 * Checks how the full-screen waterfalls pick one ad from several networks, with fake ads that
 * report either at once or when the test calls Finish. The order of adding is the order of
 * preference: the first ready ad is shown and its result goes to the caller, even if it is a
 * failure. A typed suite runs these cases for the interstitial, rewarded and app-open formats. A
 * second fixture covers what only the app-open waterfall does, which is to drop requests while its
 * own ad is open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "ads/AppOpenAdWaterfall.h"
#include "ads/InterAdWaterfall.h"
#include "ads/RewardAdWaterfall.h"
#include "support/FakeAds.h"

namespace ads_test {
namespace {

using Assets::Scripts::AD::MediationsByAdType::AppOpenAdWaterfall;
using Scripts::AD::InterAdWaterfall;
using Scripts::AD::RewardAdWaterfall;

// Ties a waterfall to the fake adapter it accepts, because a typed suite passes a single type to
// its fixture.
template <class TheWaterfall, class TheFakeAd>
struct Format {
  using Waterfall = TheWaterfall;
  using FakeAd = TheFakeAd;
};

// The three full-screen waterfalls choose alike; each gets the same cases. The two networks stand for
// AdMob (added first) and TesselAds.
template <class F>
class FullScreenWaterfallTest : public ::testing::Test {
 protected:
  using FakeAd = typename F::FakeAd;

  // The members are already built when this body runs, although they are declared further down.
  // Adding first before second is what makes it the preferred one.
  FullScreenWaterfallTest() {
    waterfall.AddLastToWaterfall(first);
    waterfall.AddLastToWaterfall(second);
  }

  // The results a request's callback received.
  std::vector<AdsResult> Request() {
    // The callback refers to this local vector, so the helper suits only requests that are
    // answered before ShowAd returns. For an ad that reports later, a test must keep the vector
    // itself.
    std::vector<AdsResult> results;
    waterfall.ShowAd([&results](AdsResult result) { results.push_back(result); });
    return results;
  }

  typename F::Waterfall waterfall;
  std::shared_ptr<FakeAd> first = std::make_shared<FakeAd>();
  std::shared_ptr<FakeAd> second = std::make_shared<FakeAd>();
};

using Formats = ::testing::Types<Format<InterAdWaterfall, FakeInterAd>, Format<RewardAdWaterfall, FakeRewardAd>,
                                 Format<AppOpenAdWaterfall, FakeAppOpenAd>>;
// Gives the suites readable names, such as FullScreenWaterfallTest/Interstitial, in place of a
// running number.
class FormatNames {
 public:
  template <class F>
  static std::string GetName(int) {
    // The last branch takes whatever is left, so a further format needs its own branch here or it
    // would share the name AppOpen.
    if constexpr (std::is_same_v<typename F::Waterfall, InterAdWaterfall>)
      return "Interstitial";
    else if constexpr (std::is_same_v<typename F::Waterfall, RewardAdWaterfall>)
      return "Rewarded";
    else
      return "AppOpen";
  }
};
TYPED_TEST_SUITE(FullScreenWaterfallTest, Formats, FormatNames);

// One row: what the two networks offer and would report, then which ad must be shown and what the
// caller must receive. The report of an ad that is not shown has no effect.
struct ChoiceCase {
  const char* name;
  bool firstReady;
  bool secondReady;
  AdsResult firstReports;
  AdsResult secondReports;
  // 0: none, 1: the first network's ad, 2: the second's.
  int shown;
  AdsResult result;
};

// Take the row where the first fails to show: both are ready, the first reports Error, so shown is
// 1 and the result is Error, although the second would have reported Watched.
constexpr ChoiceCase kChoiceCases[] = {
    {"both ready: the first network's", true, true, AdsResult::Watched, AdsResult::Watched, 1, AdsResult::Watched},
    {"only the second ready", false, true, AdsResult::Watched, AdsResult::Watched, 2, AdsResult::Watched},
    {"none ready", false, false, AdsResult::Watched, AdsResult::Watched, 0, AdsResult::NotReady},
    {"the first fails to show, the second is not tried", true, true, AdsResult::Error, AdsResult::Watched, 1,
     AdsResult::Error},
    {"the first answers NotReady, the second is not tried", true, true, AdsResult::NotReady, AdsResult::Watched, 1,
     AdsResult::NotReady},
    {"the second fails to show", false, true, AdsResult::Watched, AdsResult::Error, 2, AdsResult::Error},
};

TYPED_TEST(FullScreenWaterfallTest, ShowsThePreferredReadyAdAndPassesOnItsOneResult) {
  for (const ChoiceCase& choice : kChoiceCases) {
    SCOPED_TRACE(choice.name);
    // New fakes start with call counts of zero for the row. They need a new waterfall as well,
    // because the fixture's one still holds the ads from the constructor.
    this->first = std::make_shared<typename TestFixture::FakeAd>(choice.firstReady);
    this->second = std::make_shared<typename TestFixture::FakeAd>(choice.secondReady);
    this->first->reportAtOnce = choice.firstReports;
    this->second->reportAtOnce = choice.secondReports;
    typename TypeParam::Waterfall caseWaterfall;
    caseWaterfall.AddLastToWaterfall(this->first);
    caseWaterfall.AddLastToWaterfall(this->second);

    // A shown value of 0 becomes a null pointer, which must agree with GetLoadedAd finding nothing
    // and IsLoaded being false.
    const auto expectedChoice = choice.shown == 1 ? this->first : choice.shown == 2 ? this->second : nullptr;
    EXPECT_EQ(caseWaterfall.GetLoadedAd(), expectedChoice);
    EXPECT_EQ(caseWaterfall.IsLoaded(), expectedChoice != nullptr);

    std::vector<AdsResult> results;
    caseWaterfall.ShowAd([&results](AdsResult result) { results.push_back(result); });

    // Comparing whole vectors checks the value and also that there was just one call.
    EXPECT_EQ(results, std::vector<AdsResult>{choice.result});
    EXPECT_EQ(this->first->showCalls, choice.shown == 1 ? 1 : 0);
    EXPECT_EQ(this->second->showCalls, choice.shown == 2 ? 1 : 0);
    EXPECT_EQ(this->first->loadCalls + this->second->loadCalls, 0) << "loading is the adapters' own business";
  }
}

TYPED_TEST(FullScreenWaterfallTest, ReportsWhenTheAdaptersShowEnds) {
  // Without reportAtOnce the fake keeps its show open, so the result must stay away until Finish.
  this->first->ready = true;
  std::vector<AdsResult> results;
  this->waterfall.ShowAd([&results](AdsResult result) { results.push_back(result); });
  EXPECT_TRUE(results.empty());

  this->first->Finish(AdsResult::Watched);
  EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Watched});
}

TYPED_TEST(FullScreenWaterfallTest, KeepsPreferringTheFirstNetworkAcrossRequests) {
  this->first->ready = true;
  this->second->ready = true;
  this->first->reportAtOnce = AdsResult::Watched;
  this->second->reportAtOnce = AdsResult::Watched;

  this->Request();
  this->Request();  // the first network has loaded its next ad meanwhile
  EXPECT_EQ(this->first->showCalls, 2);
  EXPECT_EQ(this->second->showCalls, 0);

  // The choice is made anew for each request: as soon as the first network has nothing ready, the
  // second gets its turn.
  this->first->ready = false;
  this->Request();
  EXPECT_EQ(this->second->showCalls, 1);
}

TYPED_TEST(FullScreenWaterfallTest, RequestWithoutCallback) {
  // Nothing is ready, so the waterfall itself has to answer, and it must cope with having nobody
  // to tell.
  EXPECT_NO_THROW(this->waterfall.ShowAd({}));

  this->second->ready = true;
  this->waterfall.ShowAd({});
  EXPECT_EQ(this->second->showCalls, 1);
  // The app-open waterfall is left out because it must learn when its ad ends even if the caller
  // passed no callback, so its adapter cannot be expected to receive an empty one.
  if constexpr (!std::is_same_v<typename TypeParam::Waterfall, AppOpenAdWaterfall>) {
    EXPECT_TRUE(this->second->receivedEmptyCallback) << "the caller's callback goes to the adapter unchanged";
  }
  EXPECT_NO_THROW(this->second->Finish(AdsResult::Watched));
}

TYPED_TEST(FullScreenWaterfallTest, RefusesAnEmptyAdapter) {
  EXPECT_THROW(this->waterfall.AddLastToWaterfall(nullptr), std::invalid_argument);
}

// Starts with a single ad that is ready, so whether a request reaches it depends only on the open
// state of the waterfall. The ad stays ready after a show, which lets showCalls count the accepted
// requests.
class AppOpenAdWaterfallTest : public ::testing::Test {
 protected:
  AppOpenAdWaterfallTest() { waterfall.AddLastToWaterfall(ad); }

  AppOpenAdWaterfall waterfall;
  std::shared_ptr<FakeAppOpenAd> ad = std::make_shared<FakeAppOpenAd>(true);
};

TEST_F(AppOpenAdWaterfallTest, DropsRequestsWithoutCallbackWhileItsAdIsOpen) {
  std::vector<AdsResult> results;
  waterfall.ShowAd([&](AdsResult result) { results.push_back(result); });
  bool droppedCalled = false;
  // A dropped request gets no answer whatsoever, not even NotReady, so a caller must not wait for
  // its callback.
  waterfall.ShowAd([&](AdsResult) { droppedCalled = true; });
  EXPECT_FALSE(droppedCalled);
  EXPECT_EQ(ad->showCalls, 1);

  ad->Finish(AdsResult::Watched);
  EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Watched});
  waterfall.ShowAd({});
  EXPECT_EQ(ad->showCalls, 2);
}

TEST_F(AppOpenAdWaterfallTest, OpensAgainWhateverTheOutcome) {
  for (const AdsResult outcome : {AdsResult::Watched, AdsResult::NotReady, AdsResult::Error}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    // The count grows by two in a round, one show before the outcome and one after it. Starting
    // from 0, the rounds end at 2, 4 and 6.
    const int before = ad->showCalls;
    waterfall.ShowAd({});
    ad->Finish(outcome);
    waterfall.ShowAd({});
    EXPECT_EQ(ad->showCalls, before + 2);
    // Closes the second show too; otherwise the first request of the next round would be dropped
    // and the count would fall short.
    ad->Finish(AdsResult::Watched);
  }
}

TEST_F(AppOpenAdWaterfallTest, CountsTheAdClosedOnlyAfterTheCallersCallback) {
  bool innerCalled = false;
  // The waterfall still counts the ad as open while the outer callback runs, so the inner request
  // is dropped and showCalls stays at 1. The request after Finish is accepted and makes it 2.
  waterfall.ShowAd([&](AdsResult) { waterfall.ShowAd([&](AdsResult) { innerCalled = true; }); });
  ad->Finish(AdsResult::Watched);
  EXPECT_FALSE(innerCalled) << "a request from inside the callback finds the ad still open";
  EXPECT_EQ(ad->showCalls, 1);

  waterfall.ShowAd({});
  EXPECT_EQ(ad->showCalls, 2);
}

TEST_F(AppOpenAdWaterfallTest, ACallbackThatThrowsStillClosesTheAd) {
  waterfall.ShowAd([](AdsResult) { throw std::runtime_error("caller failed"); });
  // The exception passes through to whoever ended the show, and the open state must be cleared on
  // that path as well, or later requests would be dropped for good.
  EXPECT_THROW(ad->Finish(AdsResult::Watched), std::runtime_error);
  waterfall.ShowAd({});
  EXPECT_EQ(ad->showCalls, 2);
}

TEST_F(AppOpenAdWaterfallTest, NothingReadyLeavesItOpenForTheNextRequest) {
  // A request that finds nothing ready must not mark an ad as open, as no show would ever end to
  // clear the mark. It does not reach the adapter either, so the later show is the first one
  // counted.
  ad->ready = false;
  std::vector<AdsResult> results;
  waterfall.ShowAd([&](AdsResult result) { results.push_back(result); });
  EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::NotReady});

  ad->ready = true;
  waterfall.ShowAd({});
  EXPECT_EQ(ad->showCalls, 1);
}

}  // namespace
}  // namespace ads_test
