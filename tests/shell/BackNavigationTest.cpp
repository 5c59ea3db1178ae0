/*
 * Drives each way back through the pages and checks which page opens, from which side it slides in
 * and whether an ad is asked for. The page table calls the opener directly, while the other tests
 * press the back key or tap a button in a running scene. An opening page takes a guard that turns
 * further navigation away, so tests that navigate repeatedly let the transition settle first, and
 * tests of the slide read the position before it settles. The ad tests wait until an ad is ready
 * before acting, since otherwise its absence would prove nothing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "catalog/CurrentAddonContainer.h"
#include "engine/runtime/ContentLibrary.h"
#include "shell/ReturnButton.h"
#include "support/ShellWorld.h"

namespace {

struct UpCase {
  Page from;
  // Changes the outcome for the installer only; the other rows leave it false.
  bool isDownloaded;
  std::optional<Page> to;  // none: the back key stays where it is
};

// The page, and for the installer whether its installation has finished.
std::string Name(const UpCase& c) {
  // Test names must be unique within a suite, and the installer has two rows, so its name alone
  // would clash.
  if (c.from != Page::AddonInstaller) return ToString(c.from);
  return ToString(c.from) + (c.isDownloaded ? "Downloaded" : "Running");
}

void PrintTo(const UpCase& c, std::ostream* stream) { *stream << Name(c); }

class OpenLastPageTest : public ::testing::TestWithParam<UpCase> {};

TEST_P(OpenLastPageTest, GoesOneLevelUpThePageTree) {
  const UpCase c = GetParam();
  ShellWorld world;
  world.GoTo(c.from);
  // Static state, not owned by the world: it has to be set for every row and put back at the end.
  CurrentAddonContainer::SetIsDownloaded(c.isDownloaded);
  const auto before = world.PageNames();

  world.opener().OpenLastPage();

  // Checked without stepping on, while the guard is still held and the new page stands one screen
  // width, 1080, to the side.
  if (c.to) {
    EXPECT_EQ(world.opener().LastOpenedPage(), *c.to);
    EXPECT_TRUE(world.opener().IsOpening());
    EXPECT_FLOAT_EQ(world.CurrentPage().transform().localPosition.x, -1080);  // in from the left: backward
  } else {
    EXPECT_EQ(world.opener().LastOpenedPage(), c.from);
    EXPECT_FALSE(world.opener().IsOpening());  // the guard is not taken either
    EXPECT_EQ(world.PageNames(), before);
  }
  // Keeps the flag from leaking into later tests of the same process. The checks above are EXPECT,
  // not ASSERT, so a failed one still reaches this line.
  CurrentAddonContainer::SetIsDownloaded(false);
}

// From a running installation the way up is CancelInstall, and from there back to the installer,
// so the two lead to each other until the download is done; then the installer leads to AddonInfo.
INSTANTIATE_TEST_SUITE_P(
    EveryPage, OpenLastPageTest,
    ::testing::Values(UpCase{Page::StartLoading, false, std::nullopt}, UpCase{Page::MainMenu, false, std::nullopt},
                      UpCase{Page::Instruction, false, Page::MainMenu}, UpCase{Page::Settings, false, Page::MainMenu},
                      UpCase{Page::Politics, false, Page::Settings}, UpCase{Page::Addons, false, Page::MainMenu},
                      UpCase{Page::AddonInfo, false, Page::Addons},
                      UpCase{Page::AddonSupportedVersions, false, Page::AddonInfo},
                      UpCase{Page::ConfirmToAdToOpenInstaller, false, std::nullopt},
                      UpCase{Page::AddonInstaller, true, Page::AddonInfo},
                      UpCase{Page::AddonInstaller, false, Page::CancelInstall},
                      UpCase{Page::CancelInstall, false, Page::AddonInstaller}),
    [](const auto& testCase) { return Name(testCase.param); });

TEST(BackKeyTest, ClimbsFromThePolicyToTheMainMenuAndStopsThere) {
  ShellWorld world;
  world.GoTo(Page::Politics);
  // The main menu stands twice: the third press must leave it where it is.
  for (const Page expected : {Page::Settings, Page::MainMenu, Page::MainMenu}) {
    world.PressBack();
    // Lets the guard lift; a press during the transition would be dropped and the climb would fall
    // a page behind.
    world.StepFor(ShellWorld::kSettle);
    EXPECT_EQ(world.opener().LastOpenedPage(), expected);
  }
  EXPECT_EQ(world.PageNames(), std::vector<std::string>{"MainMenuPage"});
}

TEST(BackKeyTest, TwoPressesWithinOneTransitionNavigateOnce) {
  ShellWorld world;
  world.GoTo(Page::Politics);
  world.PressBack();
  world.PressBack();
  world.StepFor(ShellWorld::kSettle);
  // Had the second press counted, it would have climbed from the settings to the main menu.
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::Settings);
}

TEST(BackKeyTest, OnTheMainMenuAsksForAnInterstitialWithoutLeaving) {
  ShellWorld world(/*withAds=*/true);
  world.GoTo(Page::MainMenu);
  // Fatal if no ad gets ready, since the press would then have nothing to show.
  ASSERT_TRUE(world.WaitForInterstitial());
  world.PressBack();
  EXPECT_TRUE(world.AdIsShowing());
  EXPECT_EQ(world.PageNames(), std::vector<std::string>{"MainMenuPage"});
}

TEST(BackKeyTest, AsksForTheAdAndNavigatesAtOnceWithoutWaitingForIt) {
  ShellWorld world(/*withAds=*/true);
  world.GoTo(Page::Settings);
  ASSERT_TRUE(world.WaitForInterstitial());
  world.PressBack();
  EXPECT_TRUE(world.AdIsShowing());
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::MainMenu);
  // The clock stands still under the ad, so the page waits where it stands until the ad ends.
  const float waitingAt = world.CurrentPage().transform().localPosition.x;
  // Three frames would move a sliding page, so an unchanged position shows that the transition is
  // held.
  world.StepFrames(3);
  EXPECT_FLOAT_EQ(world.CurrentPage().transform().localPosition.x, waitingAt);
  ASSERT_TRUE(world.StepUntil([&] { return !world.AdIsShowing(); }));
  world.StepFor(ShellWorld::kSettle);
  EXPECT_EQ(world.PageNames(), std::vector<std::string>{"MainMenuPage"});
}

// Adds a fixture template to the current page, as a page of its own would carry it.
void AddToCurrentPage(ShellWorld& world, const std::string& templateKey) {
  // Shares the world's type registry, so the fixture's components resolve to the same types as the
  // scene's own.
  engine::ContentLibrary fixtures(ADDON_TEST_FIXTURES_DIR "/shell", world.content().registry());
  world.engine().container().InstantiatePrefab(*fixtures.GetTemplate(templateKey), &world.CurrentPage());
  world.Step();
}

TEST(BackKeyTest, UnderAFullScreenAdTheKeyBelongsToTheAd) {
  ShellWorld world(/*withAds=*/true);
  world.GoTo(Page::Settings);
  ASSERT_TRUE(world.WaitForAppOpenAd());
  world.engine().SetApplicationPaused(true);
  world.Step();
  world.engine().SetApplicationPaused(false);  // back in the foreground: the app-open ad, with no navigation
  world.StepFrames(2);
  ASSERT_TRUE(world.AdIsShowing());
  // A transition would hold the guard and swallow the press by itself, and the test would pass
  // without the ad having any part in it.
  ASSERT_FALSE(world.opener().IsOpening());
  world.PressBack();
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::Settings);
}

struct ReturnCase {
  const char* name;
  const char* extraTemplate;  // null: the page's own back button
  const char* button;
  bool adShown;
};

void PrintTo(const ReturnCase& c, std::ostream* stream) { *stream << c.name; }

class ReturnButtonTest : public ::testing::TestWithParam<ReturnCase> {};

// On the policy page both buttons lead to the settings, as the page tree would; the test is the ad request.
TEST_P(ReturnButtonTest, GoesBackToItsOwnPageAskingForAnAdUnlessTurnedOff) {
  const ReturnCase c = GetParam();
  ShellWorld world(/*withAds=*/true);
  world.GoTo(Page::Politics);
  if (c.extraTemplate != nullptr) AddToCurrentPage(world, c.extraTemplate);
  // Waited for in both rows: with an ad ready, AdOff shows that the button did not ask, not that
  // there was nothing to show.
  ASSERT_TRUE(world.WaitForInterstitial());
  world.TapOn(c.button);
  EXPECT_EQ(world.AdIsShowing(), c.adShown);
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::Settings);
  EXPECT_LT(world.CurrentPage().transform().localPosition.x, 0);  // in from the left
}

INSTANTIATE_TEST_SUITE_P(Flag, ReturnButtonTest,
                         ::testing::Values(ReturnCase{"AdOn", nullptr, "SafeArea/Header/BackButton", true},
                                           ReturnCase{"AdOff", "QuietReturnButton", "QuietReturnButton", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ReturnButtonTest, IgnoresThePageTree) {
  ShellWorld world;
  world.GoTo(Page::AddonInfo);
  world.opener().Open(Page::Instruction);  // the tree would now lead to the main menu
  world.StepFor(ShellWorld::kSettle);
  world.GoTo(Page::AddonSupportedVersions);
  world.TapOn("SafeArea/Header/BackButton");
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::AddonInfo);
}

TEST(NoConnectionPageTest, TheReloadButtonOpensItsPageAnewWithTheForwardTransition) {
  ShellWorld world;
  world.GoTo(Page::AddonInfo);
  AddToCurrentPage(world, "NoConnectionPanel");
  // Holding the old page keeps its memory from being reused, so a new page at the same address
  // cannot spoil the comparison below.
  const auto oldPage = world.CurrentPage().shared_from_this();

  world.TapOn("NoConnectionPanel/ReloadButton");

  EXPECT_EQ(world.opener().LastOpenedPage(), Page::AddonInfo);
  EXPECT_NE(&world.CurrentPage(), oldPage.get());                 // a fresh instance
  EXPECT_GT(world.CurrentPage().transform().localPosition.x, 0);  // in from the right
}

}  // namespace
