/*
 * Checks the start page's two-second count: the percentage and ring it shows, the switch from
 * loading to loaded status, and what a touch or key does before and after the end. Most tests open
 * a fresh start page so that the count begins at a known frame, then step the world and read the
 * current page's objects. Input is ignored while the count runs; afterwards a touch, Enter or
 * Space opens the main menu. The last two tests build their own worlds, one for a count of zero
 * and one with ads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/ContentLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/ShellWorld.h"

namespace {

// 128 of these frames make exactly the 2 s of the count.
constexpr double kFrame = 1.0 / 64;  // exact in binary, so the count's sums are too

class StartLoadingPageTest : public ::testing::Test {
 protected:
  // Looks the label up on the current page at each call, so after an Open it reads the fresh page.
  // The text has a line break between number and sign.
  std::string Percent() {
    return world.OnCurrentPage("SafeArea/Body/Ring/Percent").GetComponent<engine::Label>()->text;
  }
  bool Loaded() { return world.OnCurrentPage("SafeArea/Body/LoadedStatus").activeSelf(); }
  bool Loading() { return world.OnCurrentPage("SafeArea/Body/LoadingStatus").activeSelf(); }

  // The shipped scene, its start page counting when the test begins.
  ShellWorld world;
};

TEST_F(StartLoadingPageTest, CountsTwoSecondsOfScaledTimeThenShowsTheLoadedStatus) {
  world.opener().Open(Page::StartLoading);  // a fresh page, counted from its first frame
  world.Step(kFrame);                       // it starts and shows 0
  EXPECT_EQ(Percent(), "0\n%");
  world.Step(kFrame);  // 0.78 %: cut toward zero, not rounded
  EXPECT_EQ(Percent(), "0\n%");
  // 96 counted frames so far, as the page's first frame adds no time: 96 / 128 = 75 %.
  world.StepFrames(95, kFrame);  // 1.5 s
  EXPECT_EQ(Percent(), "75\n%");
  EXPECT_TRUE(Loading());
  EXPECT_FALSE(Loaded());

  world.SetTimeScale(0);  // an ad is up: the count stands still
  // Longer than the whole count, so a page counting unscaled time would have reached 100.
  world.StepFor(3.0);
  EXPECT_EQ(Percent(), "75\n%");
  world.SetTimeScale(1);

  // Frame 127 of 128 is 99.2 %, cut to 99; the single step after it reaches the end.
  world.StepFrames(31, kFrame);  // 1.984 s: still below the end
  EXPECT_EQ(Percent(), "99\n%");
  EXPECT_FALSE(Loaded());
  world.Step(kFrame);  // 2.0 s
  EXPECT_EQ(Percent(), "100\n%");
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(Loaded());
}

TEST_F(StartLoadingPageTest, TheRingFillsWithThePercentage) {
  auto ring = [&] { return world.OnCurrentPage("SafeArea/Body/Ring/Fill").GetComponent<engine::Image>()->fillAmount; };
  world.opener().Open(Page::StartLoading);
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(ring(), 0);
  // 96 of 128 frames fill 0.75 of the ring, which shows the fraction itself and not the truncated
  // percentage.
  world.StepFrames(96, kFrame);  // 1.5 s
  EXPECT_FLOAT_EQ(ring(), 0.75f);
  world.StepFrames(32, kFrame);  // 2.0 s
  EXPECT_FLOAT_EQ(ring(), 1);
}

TEST_F(StartLoadingPageTest, WhileCountingThePageSaysLoadingOnce) {
  std::vector<std::shared_ptr<engine::Label>> labels;
  world.CurrentPage().GetComponentsInChildren(labels);  // the shown ones
  int sayingLoading = 0;
  // A label counts once however often the word occurs in its text.
  for (const auto& label : labels) sayingLoading += label->text.find("Loading") != std::string::npos ? 1 : 0;
  EXPECT_EQ(sayingLoading, 1);
}

TEST_F(StartLoadingPageTest, ATouchDuringTheCountDoesNothing) {
  world.Tap(540, 960);
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::StartLoading);
}

TEST_F(StartLoadingPageTest, AFingerAlreadyDownOpensTheMainMenuOnceInTheFrameAfterTheCountEnds) {
  world.opener().Open(Page::StartLoading);
  world.StepFrames(10);
  world.input().QueuePointerMove({540, 960});
  // Pressed during the count and held past its end, so the page has to react to the finger being
  // down, not to the moment of the press.
  world.input().QueuePointerButton(0, true);
  ASSERT_TRUE(world.StepUntil([&] { return Loaded(); }, TestWorld::kFrameSeconds, std::chrono::seconds(1)));
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::StartLoading);  // the touch test ran before the count ended
  world.Step();
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::MainMenu);

  world.StepFor(2.0);  // still held
  // The log keeps every opening, so a held finger that opened the menu again would raise this
  // above 1.
  std::size_t mainMenuOpenings = 0;
  for (const auto& entry : world.log().Entries()) mainMenuOpenings += entry.message == "Opened page MainMenu" ? 1 : 0;
  EXPECT_EQ(mainMenuOpenings, 1u);
  world.input().QueuePointerButton(0, false);
}

struct ContinueKeyCase {
  const char* name;
  engine::KeyCode key;
  bool continues;
};

// The base fixture is already a ::testing::Test, so the parameter comes in through
// WithParamInterface and the helpers above stay usable.
class StartLoadingKeys : public StartLoadingPageTest, public ::testing::WithParamInterface<ContinueKeyCase> {};

// A key does what a touch does: nothing during the count, the main menu once it has ended.
TEST_P(StartLoadingKeys, EnterOrSpaceContinuesOnceTheCountHasEnded) {
  world.opener().Open(Page::StartLoading);
  world.StepFrames(10);
  world.PressKey(GetParam().key);
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::StartLoading) << "during the count";
  ASSERT_TRUE(world.StepUntil([&] { return Loaded(); }, TestWorld::kFrameSeconds, std::chrono::seconds(1)));
  world.PressKey(GetParam().key);
  // For a key that does not continue, the page must still be the start page after the count has
  // ended.
  EXPECT_EQ(world.opener().LastOpenedPage(), GetParam().continues ? Page::MainMenu : Page::StartLoading);
}

// W and Escape are there to show that not just any key continues.
INSTANTIATE_TEST_SUITE_P(Keys, StartLoadingKeys,
                         ::testing::Values(ContinueKeyCase{"Enter", engine::KeyCode::Return, true},
                                           ContinueKeyCase{"Space", engine::KeyCode::Space, true},
                                           ContinueKeyCase{"AnotherKey", engine::KeyCode::W, false},
                                           ContinueKeyCase{"Escape", engine::KeyCode::Escape, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StartLoadingPageZeroTimeTest, AZeroCountShowsOneHundredInItsFirstFrame) {
  ShellWorld world;
  // Sharing the world's registry lets the fixture's templates use the same component types as the
  // scene.
  engine::ContentLibrary fixtures(ADDON_TEST_FIXTURES_DIR "/shell", world.content().registry());
  const auto page =
      world.engine().container().InstantiatePrefab(*fixtures.GetTemplate("InstantStartPage"), &world.Find("Canvas"));
  world.Step();  // the page starts in this frame
  // With a count of 0 s there is no elapsed fraction to compute, yet the first frame must already
  // show the finished state.
  EXPECT_EQ(world.Get<engine::Label>("Canvas/InstantStartPage/Percent")->text, "100\n%");
  EXPECT_TRUE(world.Find("Canvas/InstantStartPage/LoadedStatus").activeSelf());
}

TEST(StartLoadingPageAdsTest, TheTouchShowsTheBannerAndAsksForAnInterstitial) {
  ShellWorld world(/*withAds=*/true);
  // An interstitial has to be ready before the touch, or there would be none to show at that
  // moment.
  ASSERT_TRUE(world.WaitForInterstitial());
  world.StepFor(2.0);
  EXPECT_FALSE(world.BannerVisible());  // the start page keeps the banner hidden
  world.Tap(540, 960);
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::MainMenu);
  EXPECT_TRUE(world.AdIsShowing());
  // The banner may need more frames than the tap itself, so it is waited for.
  EXPECT_TRUE(world.StepUntil([&] { return world.BannerVisible(); }));
}

}  // namespace
