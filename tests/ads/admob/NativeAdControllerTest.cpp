/*
 * Drives native ad loading through a scripted ad SDK and checks which container shows which ad,
 * how many requests go out and what remains after containers are destroyed. Each test calls Start
 * with a scene and, where needed, a scripted answer, adds containers, then runs frames with Settle
 * or SecondsUntil before it looks at the results. Loads, clicks and destruction take effect only
 * as frames run, so the place of each wait is part of the scenario. Expected numbers come from a
 * pool of two waiting ads, with one more ad for each container being shown.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "support/NativeAdsTestWorld.h"

namespace native_test {
namespace {

using namespace std::chrono_literals;

using platform::admob::AdUnitBehaviour;

// Scripts a load that answers after 5 ms with an error instead of an ad. The code decides what
// follows: the tests below expect 3 to end loading and 2 to be retried.
AdUnitBehaviour Failing(int code, const std::string& message) {
  return {.fill = false, .latency = 5ms, .loadErrorCode = code, .loadErrorMessage = message};
}

// How far loading goes on its own: until the pool of unshown ads is full, and not at all without an id or a
// pool.
struct PoolCase {
  const char* name;
  const char* scene;
  int containers;
  // Total expected once loading has come to rest: the pool's size plus one for each ad handed to a
  // container. With a pool of two, no container gives 2 and one container gives 2 + 1 = 3.
  int requests;
  bool adsWaiting;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PoolCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const PoolCase& pool, std::ostream* out) { *out << pool.name; }

// The world already supplies the test fixture base, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NativePoolTest : public NativeAdsTestWorld, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(NativePoolTest, LoadsOneAtATimeUntilThePoolIsFullThenStops) {
  const PoolCase& pool = GetParam();
  Start(pool.scene);
  std::vector<std::shared_ptr<NativeComponentsContainer>> containers;
  for (int i = 0; i < pool.containers; ++i) containers.push_back(AddContainer());
  Settle(2);

  EXPECT_EQ(Requests(), pool.requests);
  EXPECT_EQ(Native().HasFreeLoadedNativeAd(), pool.adsWaiting);
  // Two waiting ads and one per container is the upper limit, so the same bound also holds,
  // loosely, for the rows that never request.
  EXPECT_LE(sdk->AdLoaderCount(), 2 + pool.containers) << "a loader lives only while its ad waits or is shown";
  for (const auto& container : containers) EXPECT_EQ(Shown(container), pool.requests > 0);
  EXPECT_EQ(sdk->OffMainThreadRequestCount(), 0);
}

// The row's name becomes the test's suffix, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Pools, NativePoolTest,
                         ::testing::Values(PoolCase{"FullPoolOfTwo", "scene.json", 0, 2, true},
                                           PoolCase{"OneShownAndTwoWaiting", "scene.json", 1, 3, true},
                                           PoolCase{"PoolOfZeroNeverRequests", "scene_pool_of_zero.json", 1, 0, false},
                                           PoolCase{"EmptyIdNeverRequests", "scene_without_native_id.json", 1, 0,
                                                    false}),
                         [](const auto& named) { return std::string(named.param.name); });

class NativeAdControllerTest : public NativeAdsTestWorld {};

TEST_F(NativeAdControllerTest, ContainersAreServedInTheOrderTheyBecameFreeOneAdEach) {
  // The slow answer of 300 ms leaves a stretch with no ad at all, and later one with a single ad,
  // so both stages can be observed.
  Start("scene.json", AdUnitBehaviour{.latency = 300ms});
  const auto first = AddContainer();
  const auto second = AddContainer();
  Settle(0.1);
  EXPECT_FALSE(Shown(first)) << "hidden until an ad arrives";
  EXPECT_FALSE(Shown(second));

  // Only the wait matters here; the returned time is dropped. Stopping as soon as the first
  // container is shown catches the moment before the second ad arrives.
  SecondsUntil([&] { return Shown(first); });
  EXPECT_EQ(Headline(first), "First headline");
  EXPECT_FALSE(Shown(second)) << "one ad fills one container";
  SecondsUntil([&] { return Shown(second); });
  EXPECT_EQ(Headline(second), "Second headline");
  EXPECT_EQ(Headline(first), "First headline");
}

TEST_F(NativeAdControllerTest, WaitingAdsGoOutOldestFirstAndAContainerWithoutOneStaysHidden) {
  Start();
  // Both pool places must be filled before the unit is switched to failing, otherwise the
  // containers would have nothing to take.
  Settle(1);
  ASSERT_TRUE(Native().HasFreeLoadedNativeAd());
  // Set before the containers are added, because each ad they take opens a pool place and may
  // cause a new request. With no fill from here on, exactly two ads exist for three containers.
  sdk->SetAdUnitBehaviour(kNativeUnit, Failing(3, "No fill."));
  const auto first = AddContainer();
  const auto second = AddContainer();
  const auto third = AddContainer();
  Settle(1);
  EXPECT_EQ(Headline(first), "First headline");
  EXPECT_EQ(Headline(second), "Second headline");
  EXPECT_FALSE(Shown(third));
  // Three containers were listed and two were served, which leaves the third.
  EXPECT_EQ(Native().FreeContainerCount(), 1);
}

TEST_F(NativeAdControllerTest, AClickOnTheCallToActionFreesTheContainerForTheNextAdAndLetsTheOldOneGo) {
  Start();
  const auto container = AddContainer();
  Settle(1);
  ASSERT_EQ(Headline(container), "First headline");
  // One ad shown and two waiting at this point. After the click the second is shown, the third
  // waits and a fourth is loaded, so the count must not rise above this.
  const int adsBefore = sdk->NativeAdCount();

  ASSERT_TRUE(sdk->TapNativeAdPart(Part(container, "CallToAction/Text")));
  Settle(0.2);
  EXPECT_EQ(Headline(container), "Second headline") << "the next waiting ad";
  EXPECT_TRUE(Shown(container));
  // A part that an ad has not registered cannot be tapped. The false result therefore also shows
  // that the first ad's body registration did not carry over to the second.
  EXPECT_FALSE(sdk->TapNativeAdPart(Part(container, "Body"))) << "the second ad has no body view";
  EXPECT_LE(sdk->NativeAdCount(), adsBefore) << "the clicked ad is destroyed once replaced";
  // Three requests filled the container and the pool; the click used one waiting ad, so one more
  // request makes 4.
  EXPECT_EQ(Requests(), 4) << "the pool is topped up again";
}

TEST_F(NativeAdControllerTest, ATouchReachesTheAdThroughItsPartsEnabledColliderOnly) {
  Start("scene.json", std::nullopt, true);
  const auto container = AddContainer("TouchableNativeAd");
  Settle(1);
  ASSERT_EQ(Headline(container), "First headline");
  const auto tap = [&] {
    // The point has to lie over the Headline collider, as that collider is all that changes
    // between the two taps.
    world->input().QueuePointerMove({540, 960});
    world->input().QueuePointerButton(0, true);
    world->input().QueuePointerButton(0, false);
    Settle(0.1);
  };
  auto collider = Part(container, "Headline").GetComponent<engine::BoxCollider>();
  // The disabled case goes first: a tap that gets through replaces the ad, and the first headline
  // could no longer be compared.
  collider->SetEnabled(false);
  tap();
  EXPECT_EQ(Headline(container), "First headline") << "a disabled collider lets the touch through";
  collider->SetEnabled(true);
  tap();
  EXPECT_EQ(Headline(container), "Second headline") << "the click frees the container for the next ad";
}

TEST_F(NativeAdControllerTest, TwoClicksBeforeTheMainThreadRunsListTheContainerOnce) {
  Start();
  const auto clicked = AddContainer();
  Settle(1);
  // An answer 60 seconds away keeps new ads out for the whole test, so a freed container stays on
  // the list where it can be counted.
  sdk->SetAdUnitBehaviour(kNativeUnit, AdUnitBehaviour{.latency = 60'000ms});
  const auto others = std::vector{AddContainer(), AddContainer()};  // take the two waiting ads
  Settle(0.1);
  ASSERT_FALSE(Native().HasFreeLoadedNativeAd());

  ASSERT_TRUE(sdk->TapNativeAdPart(Part(clicked, "Headline")));
  // No frame runs between the two taps, so both clicks are pending when the main thread next gets
  // its turn. Listing the container per click would give a count of 2.
  ASSERT_TRUE(sdk->TapNativeAdPart(Part(clicked, "Icon")));
  Settle(0.1);
  EXPECT_EQ(Native().FreeContainerCount(), 1);
  EXPECT_EQ(Headline(clicked), "First headline") << "keeps the clicked ad until a new one comes";
  ASSERT_TRUE(sdk->TapNativeAdPart(Part(clicked, "Headline")));
  Settle(0.1);
  EXPECT_EQ(Native().FreeContainerCount(), 1) << "a click on an ad whose container is already free changes nothing";
}

TEST_F(NativeAdControllerTest, AWaitingContainerDestroyedWithItsPageLeavesTheFreeList) {
  Start("scene.json", AdUnitBehaviour{.latency = 60'000ms});
  // A weak pointer lets the test see the container die without keeping it alive itself.
  std::weak_ptr<NativeComponentsContainer> gone;
  {
    // The inner scope drops this strong reference before the final check; held any longer, it
    // would keep the container from expiring.
    const auto waiting = AddContainer();
    gone = waiting;
    Settle(0.1);
    ASSERT_EQ(Native().FreeContainerCount(), 1);
    engine::Destroy(waiting->gameObject());
  }
  Settle(0.05);
  EXPECT_EQ(Native().FreeContainerCount(), 0);
  EXPECT_TRUE(gone.expired());
}

TEST_F(NativeAdControllerTest, AShownContainerDestroyedWithItsPageTakesItsAdAndLoaderAlong) {
  Start();
  std::weak_ptr<NativeComponentsContainer> gone;
  std::shared_ptr<engine::GameObject> headline;
  {
    const auto shown = AddContainer();
    gone = shown;
    Settle(1);
    ASSERT_EQ(Headline(shown), "First headline");
    // Keeps the headline object alive past its card, so the tap further down still has a valid
    // object to name.
    headline = std::static_pointer_cast<engine::GameObject>(Part(shown, "Headline").shared_from_this());
    engine::Destroy(shown->gameObject());
  }
  // Destroy has been called but no frame has run, so the container's ad and loader still count
  // here. The frames that follow must take off exactly one of each.
  const int ads = sdk->NativeAdCount();
  const int loaders = sdk->AdLoaderCount();
  Settle(0.05);
  EXPECT_EQ(sdk->NativeAdCount(), ads - 1);
  EXPECT_EQ(sdk->AdLoaderCount(), loaders - 1);
  EXPECT_FALSE(sdk->TapNativeAdPart(*headline)) << "no click can reach the destroyed container";
  EXPECT_EQ(Native().FreeContainerCount(), 0);
  EXPECT_TRUE(Native().HasFreeLoadedNativeAd()) << "the waiting ads stay for the next page";
  EXPECT_TRUE(gone.expired());
}

TEST_F(NativeAdControllerTest, AClickInFlightWhenItsContainerGoesLeavesNothingListedOrHeld) {
  Start();
  const auto container = AddContainer();
  Settle(1);
  // No frame may run between this tap and Destroy, or the click would be handled while its
  // container still exists.
  ASSERT_TRUE(sdk->TapNativeAdPart(Part(container, "Headline")));
  engine::Destroy(container->gameObject());  // the click's hand-off arrives in the same frame as the sweep
  Settle(0.1);
  EXPECT_EQ(Native().FreeContainerCount(), 0);
  EXPECT_EQ(sdk->NativeAdCount(), 2) << "only the waiting ads remain";
}

TEST_F(NativeAdControllerTest, NoFillStopsNativeLoadingForTheRestOfTheRun) {
  Start("scene.json", Failing(3, "No fill."));
  Settle(0.2);
  EXPECT_TRUE(world->log().Contains(engine::LogLevel::Info, "Admob native ad LoadAdError message is No fill."));
  const auto container = AddContainer();
  // Well beyond the longest retry wait of 8 seconds that the next test measures, so a retry would
  // have shown up as a second request.
  Settle(30, 0.1);
  // Asking directly must not restart loading either; the count stays at the one request made after
  // Start.
  Native().LoadAd();
  Settle(0.1);
  EXPECT_EQ(Requests(), 1);
  EXPECT_FALSE(Shown(container));
}

TEST_F(NativeAdControllerTest, FailedLoadsRetryAfterGrowingUnscaledWaitsThatResetOnSuccess) {
  Start("scene.json", Failing(2, "Network error."));
  world->SetTimeScale(0);  // a stopped game clock must not hold the retries back
  SecondsUntil([&] { return Requests() == 1; });
  // The wait doubles from 2 seconds and stops growing at 8. Each time is measured from one request
  // to the next, so the 5 ms answer and frame rounding have to fit in the 0.03 tolerance.
  for (const double expected : {2.0, 4.0, 8.0, 8.0}) {
    const int before = Requests();
    EXPECT_NEAR(SecondsUntil([&] { return Requests() == before + 1; }), expected, 0.03);
  }
  EXPECT_TRUE(world->log().Contains(engine::LogLevel::Info, "Admob native ad LoadAdError message is Network error."));
  sdk->SetAdUnitBehaviour(kNativeUnit, AdUnitBehaviour{.latency = 5ms});
  SecondsUntil([&] { return Native().HasFreeLoadedNativeAd(); });
  // The first request and four retries failed, which makes 5; the sixth and seventh fill the two
  // pool places.
  SecondsUntil([&] { return Requests() == 7; });  // the pool is full again
  sdk->SetAdUnitBehaviour(kNativeUnit, Failing(2, "Network error."));
  const int before = Requests();
  AddContainer();  // takes an ad, so the pool asks for one more, which fails
  SecondsUntil([&] { return Requests() == before + 1; });
  // Without the reset on success this wait would still be 8 seconds.
  EXPECT_NEAR(SecondsUntil([&] { return Requests() == before + 2; }), 2.0, 0.03) << "the first wait again";
}

TEST_F(NativeAdControllerTest, PagesVisitedAThousandTimesLeaveNoAdsLoadersOrContainersBehind) {
  Start();
  Settle(1);
  // Weak pointers, so that the list itself does not hold a thousand containers in memory.
  std::vector<std::weak_ptr<NativeComponentsContainer>> visited;
  for (int visit = 0; visit < 1000; ++visit) {
    const auto page = AddContainer();
    visited.push_back(page);
    Settle(0.02);
    ASSERT_TRUE(Shown(page)) << "visit " << visit;
    // One visit in ten, a hundred in all, also goes through the click path, where an ad is
    // replaced before its page goes away.
    if (visit % 10 == 0) {
      sdk->TapNativeAdPart(Part(page, "CallToAction/Text"));
      Settle(0.02);
    }
    engine::Destroy(page->gameObject());
    Settle(0.02);
  }
  EXPECT_LE(sdk->NativeAdCount(), 2) << "the pool's waiting ads only";
  EXPECT_LE(sdk->AdLoaderCount(), 3) << "theirs and one request's";
  EXPECT_EQ(Native().FreeContainerCount(), 0);
  int alive = 0;
  // Adds 1 for each container that still exists, so a failure reports how many were left behind.
  for (const auto& page : visited) alive += !page.expired();
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace native_test
