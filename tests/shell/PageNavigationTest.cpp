/*
 * Runs page navigation through whole scenes and checks which page is current, where the page
 * objects stand and when a further navigation is accepted. Tests call the opener, step the world's
 * time, then read positions, child names and the log. Two spans matter after a navigation: the
 * slide takes 0.3 s, while the guard that turns away further calls lifts at three quarters of
 * that, 0.225 s. The first group shares one started scene, the parameterised group calls the
 * animator's moves directly, and the last group loads a scene built for one situation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/RunningEngine.h"
#include "shell/PageAnimator.h"
#include "shell/PageOpener.h"
#include "support/TestWorld.h"

namespace {

constexpr double kDuration = 0.3;  // the shipped transition
// A page rests at x = 0, so one width to either side puts it just off the canvas.
constexpr float kCanvasWidth = 1080;
// A transition's last frame: the float duration of the content lands a hair past 0.3 s.
constexpr double kSettle = kDuration + TestWorld::kFrameSeconds;

// The real scene, started: the start page is open and the opener's guard has lifted.
class PageNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.LoadScene();
    world.StepFor(kSettle);  // every transition of the start has ended
  }

  PageOpener& opener() { return *world.Get<PageOpener>("Canvas/Pages"); }
  // The live child list, oldest page first, so back() is the page opened last. The list changes as
  // pages come and go; a test that needs a page after its removal copies the shared pointer.
  const std::vector<std::shared_ptr<engine::GameObject>>& pages() { return world.Find("Canvas/Pages").children(); }
  std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    for (const auto& page : pages()) names.push_back(page->name());
    return names;
  }

  TestWorld world;
};

TEST_F(PageNavigationTest, StartUpOpensTheStartPageAndLogsIt) {
  EXPECT_EQ(opener().LastOpenedPage(), Page::StartLoading);
  EXPECT_EQ(PageNames(), std::vector<std::string>{"StartLoadingPage"});
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Opened page StartLoading"));
  EXPECT_EQ(world.log().Count(engine::LogLevel::Exception), 0u);
}

TEST_F(PageNavigationTest, TwoCallsInOneFrameMakeOnePage) {
  // Start-up has logged its own "Opened page" line, which would otherwise be counted below as
  // well.
  world.log().Clear();
  opener().Open(Page::Settings);
  opener().Open(Page::Addons);
  // Open and Return share one guard, so a Return is turned away during an Open too: no page, no
  // change of the current page and no log line.
  opener().Return(Page::MainMenu);
  EXPECT_EQ(opener().LastOpenedPage(), Page::Settings);
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"StartLoadingPage", "SettingsPage"}));
  const auto entries = world.log().Entries();
  const auto navigations = std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
    return entry.message.starts_with("Opened page") || entry.message.starts_with("Returned to page");
  });
  EXPECT_EQ(navigations, 1);  // one line for the one accepted navigation
}

// With a 0.3 s transition the guard lifts at 0.225 s: second calls at 0.15 s and 0.21 s are turned
// away, the one at 0.24 s goes through.
TEST_F(PageNavigationTest, TheGuardLiftsAtThreeQuartersOfTheTransition) {
  struct Case {
    double secondCallAt;
    bool accepted;
  };
  // 0.7 is still held: a guard lifted at half the transition would let it through.
  for (const Case c : {Case{0.5 * kDuration, false}, Case{0.7 * kDuration, false}, Case{0.8 * kDuration, true}}) {
    SCOPED_TRACE(c.secondCallAt);
    opener().Open(Page::Settings);
    world.StepFor(c.secondCallAt);
    opener().Open(Page::Politics);
    EXPECT_EQ(opener().LastOpenedPage(), c.accepted ? Page::Politics : Page::Settings);
    // One second outlasts both guard and slide, so the next round's first Open is accepted even
    // though Settings is already the current page.
    world.StepFor(1.0);  // let everything settle before the next case
  }
}

TEST_F(PageNavigationTest, TheGuardCountsScaledTime) {
  opener().Open(Page::Settings);
  world.SetTimeScale(0);
  // Five seconds at scale 0 add nothing to the guard's wait; the full 0.225 s still has to pass
  // once the scale is back at 1.
  world.StepFor(5.0);
  EXPECT_TRUE(opener().IsOpening());
  world.SetTimeScale(1);
  world.StepFor(0.75 * kDuration);
  EXPECT_FALSE(opener().IsOpening());
}

TEST_F(PageNavigationTest, ForwardSlidesTheNewPageInFromTheRightAndTheOldOutToTheLeft) {
  // The copied pointer keeps the object reachable after the scene has dropped it, so that Exists
  // can still be asked about it at the end.
  auto oldPage = pages().back();
  opener().Open(Page::MainMenu);
  auto newPage = pages().back();
  EXPECT_FLOAT_EQ(newPage->transform().localPosition.x, kCanvasWidth);  // placed before the first frame
  world.StepFor(kDuration / 2);
  const float midway = newPage->transform().localPosition.x;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, kCanvasWidth);
  // Both pages move in step, one canvas width apart: with the new page at 540 the old one is at
  // -540, so no gap shows between them.
  EXPECT_FLOAT_EQ(oldPage->transform().localPosition.x, midway - kCanvasWidth);
  world.StepFor(kSettle - kDuration / 2);
  EXPECT_FLOAT_EQ(newPage->transform().localPosition.x, 0);
  EXPECT_FALSE(engine::Exists(oldPage));  // destroyed at the end of its slide-out
  EXPECT_EQ(PageNames(), std::vector<std::string>{"MainMenuPage"});
}

TEST_F(PageNavigationTest, ReturnMirrorsTheTransition) {
  auto oldPage = pages().back();
  opener().Return(Page::MainMenu);
  auto newPage = pages().back();
  // Return uses the opposite side: the page comes in from -1080 while the old one leaves toward
  // +1080.
  EXPECT_FLOAT_EQ(newPage->transform().localPosition.x, -kCanvasWidth);
  world.StepFor(kDuration / 2);
  const float midway = newPage->transform().localPosition.x;
  EXPECT_LT(midway, 0);
  EXPECT_GT(midway, -kCanvasWidth);
  EXPECT_FLOAT_EQ(oldPage->transform().localPosition.x, midway + kCanvasWidth);  // out to the right
  world.StepFor(kSettle - kDuration / 2);
  EXPECT_FLOAT_EQ(newPage->transform().localPosition.x, 0);
  EXPECT_FALSE(engine::Exists(oldPage));
}

TEST_F(PageNavigationTest, OpeningTheCurrentPageMakesAFreshInstance) {
  auto first = pages().back();
  opener().Open(Page::StartLoading);
  ASSERT_EQ(pages().size(), 2u);
  // Since `first` still owns the old instance, its address cannot be reused, and different
  // pointers prove different objects.
  EXPECT_NE(pages().back(), first);
  world.StepFor(kSettle);
  EXPECT_EQ(pages().size(), 1u);
  EXPECT_FALSE(engine::Exists(first));
}

TEST_F(PageNavigationTest, ThreePagesCoexistWhenTheGuardLiftsDuringASlide) {
  opener().Open(Page::MainMenu);
  // At 0.24 s the guard has lifted but the 0.3 s slide is still running, so the third page joins
  // two that have not finished moving.
  world.StepFor(0.8 * kDuration);
  opener().Open(Page::Settings);
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"StartLoadingPage", "MainMenuPage", "SettingsPage"}));
  world.StepFor(kSettle);
  EXPECT_EQ(PageNames(), std::vector<std::string>{"SettingsPage"});
}

TEST_F(PageNavigationTest, ClosingAPageStillSlidingInStartsWhereItStands) {
  opener().Open(Page::MainMenu);
  auto menu = pages().back();
  world.StepFor(0.8 * kDuration);
  const float standing = menu->transform().localPosition.x;
  // Secures the premise: a menu already at 0 would have finished its slide, and the checks below
  // would say nothing about an interrupted one.
  ASSERT_GT(standing, 0);
  opener().Open(Page::Settings);
  world.Step();
  EXPECT_LT(menu->transform().localPosition.x, standing);  // already heading left from where it stood
  EXPECT_GT(menu->transform().localPosition.x, standing - kCanvasWidth);
}

TEST_F(PageNavigationTest, EachMoveReadsTheCanvasSizeWhenItStarts) {
  // Changed after the opener has started, so a width remembered from start-up would place the page
  // at 1080 instead of 800.
  world.Get<engine::RectTransform>("Canvas")->sizeDelta = {800, 1600};
  opener().Open(Page::MainMenu);
  EXPECT_FLOAT_EQ(pages().back()->transform().localPosition.x, 800);
}

TEST_F(PageNavigationTest, ACurrentPageDestroyedBySomeoneElseIsNotSlidOut) {
  // The page goes away without the opener taking part, which leaves the next Open with no outgoing
  // page to move.
  engine::Destroy(pages().back());
  world.Step();
  opener().Open(Page::MainMenu);
  world.StepFor(kDuration);
  EXPECT_EQ(PageNames(), std::vector<std::string>{"MainMenuPage"});
  EXPECT_EQ(world.log().Count(engine::LogLevel::Exception), 0u);
}

TEST_F(PageNavigationTest, EveryPageHasARowAndAPageWithoutOneIsAKeyError) {
  auto& provider = *world.Get<PageProvider>("Canvas");
  // Walks the enum's own member list, so a page value added without a row in the scene fails here.
  for (const auto& [name, page] : engine::EnumTraits<Page>::members)
    EXPECT_NE(provider.GetPagePrefab(page), nullptr) << name;
  auto empty = engine::GameObject::Create("Empty")->AddComponent<PageProvider>();
  EXPECT_THROW(empty->GetPagePrefab(Page::Settings), std::out_of_range);
}

// One row for each animator move; the pointer to member lets a single test body call them all.
struct MoveCase {
  const char* name;
  void (PageAnimator::*move)(engine::RectTransform&);
  std::optional<engine::Vector2> placedAt;  // where an incoming page is put before it moves
  engine::Vector2 endsAt;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure prints the move's name
// instead of the struct's raw bytes.
void PrintTo(const MoveCase& c, std::ostream* stream) { *stream << c.name; }

class PageAnimatorMoveTest : public ::testing::TestWithParam<MoveCase> {};

// Every move of a 1000 × 2000 canvas whose parameters all have both coordinates, so that a width taken for
// a height (or the other way round) shows.
TEST_P(PageAnimatorMoveTest, ScalesXByTheCanvasWidthAndYByItsHeight) {
  const MoveCase c = GetParam();
  TestWorld world(ADDON_TEST_FIXTURES_DIR "/shell");
  const auto canvas = engine::Instantiate(*world.content().GetTemplate("DiagonalAnimator"), nullptr);
  const auto page = engine::GameObject::Create<engine::RectTransform>("Page");
  page->SetParent(canvas.get());
  // Neither zero nor a position from the table, so a page that was placed can be told from one
  // left alone.
  page->transform().localPosition = {30, 40, 0};

  (canvas->GetComponent<PageAnimator>().get()->*c.move)(*page->GetComponent<engine::RectTransform>());

  // An outgoing page moves from where it stands.
  const engine::Vector2 placed = c.placedAt.value_or(engine::Vector2{30, 40});
  // Checked before any frame is stepped: the placement has to happen inside the call itself.
  EXPECT_FLOAT_EQ(page->transform().localPosition.x, placed.x);
  EXPECT_FLOAT_EQ(page->transform().localPosition.y, placed.y);
  world.StepFor(kSettle);
  EXPECT_FLOAT_EQ(page->transform().localPosition.x, c.endsAt.x);
  EXPECT_FLOAT_EQ(page->transform().localPosition.y, c.endsAt.y);
}

// The expected values are fractions of 1000 × 2000. Open is placed at 0.5 of the width and -1 of
// the height, giving (500, -2000); with the sides swapped it would be (1000, -1000).
INSTANTIATE_TEST_SUITE_P(
    EveryMove, PageAnimatorMoveTest,
    ::testing::Values(MoveCase{"Open", &PageAnimator::Open, engine::Vector2{500, -2000}, {0, 500}},
                      MoveCase{"Close", &PageAnimator::Close, std::nullopt, {-500, 2000}},
                      MoveCase{"ReturnOpen", &PageAnimator::ReturnOpen, engine::Vector2{-250, 1000}, {0, -500}},
                      MoveCase{"ReturnClose", &PageAnimator::ReturnClose, std::nullopt, {750, -1000}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Scenes made for one situation each.
TEST(PageNavigationFixtures, ADuplicateRowNamesThePageAndKeepsTheRowsBeforeIt) {
  TestWorld world(ADDON_TEST_FIXTURES_DIR "/shell");
  world.LoadScene("duplicate_rows.json");
  // The Russian text says that the key Settings already exists in the dictionary.
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Exception, "Ключ Settings уже существует в словаре"));
  auto provider = world.Get<PageProvider>("Canvas");
  EXPECT_NO_THROW(provider->GetPagePrefab(Page::MainMenu));
  EXPECT_NO_THROW(provider->GetPagePrefab(Page::Settings));
  // Reading the rows stops at the duplicate: MainMenu and the first Settings row remain, and
  // Politics is not found.
  EXPECT_THROW(provider->GetPagePrefab(Page::Politics), std::out_of_range);
}

TEST(PageNavigationFixtures, AMissingRowPropagatesChangesNothingAndHoldsTheGuard) {
  TestWorld world(ADDON_TEST_FIXTURES_DIR "/shell");
  world.LoadScene("duplicate_rows.json");  // no row for Politics survives the duplicate
  // The start page's own guard must have lifted first, or the next Open would be turned away
  // before it could throw.
  world.StepFor(kDuration);
  auto opener = world.Get<PageOpener>("Canvas/Pages");
  EXPECT_THROW(opener->Open(Page::Politics), std::out_of_range);
  EXPECT_EQ(opener->LastOpenedPage(), Page::StartLoading);
  EXPECT_EQ(world.Find("Canvas/Pages").children().size(), 1u);
  // The guard is taken even though the call failed, and it lifts after the usual 0.225 s, so a
  // failed navigation does not block later ones for good.
  EXPECT_TRUE(opener->IsOpening());
  world.StepFor(0.75 * kDuration);
  EXPECT_FALSE(opener->IsOpening());
}

TEST(PageNavigationFixtures, ANavigationBeforeTheOpenerStartsHoldsTheGuardUntilTheNextTimedPhase) {
  TestWorld world(ADDON_TEST_FIXTURES_DIR "/shell");
  world.LoadScene("start_point_first.json");
  world.Step();  // the start point starts before the opener: its Open runs with an opening time of 0
  auto opener = world.Get<PageOpener>("Canvas/Pages");
  // An opening time of 0 lets the guard go within the same frame, so the Open below is accepted
  // without further waiting.
  EXPECT_FALSE(opener->IsOpening());
  opener->Open(Page::MainMenu);
  EXPECT_EQ(opener->LastOpenedPage(), Page::MainMenu);
}

TEST(PageNavigationFixtures, AServiceOnAnInactiveObjectIsStillBound) {
  TestWorld world(ADDON_TEST_FIXTURES_DIR "/shell");
  world.LoadScene("inactive_services.json");  // the camera with the audio listener is inactive
  // Compares identities: the container must hand out the very component on the inactive camera,
  // not another listener.
  EXPECT_EQ(world.engine().container().Resolve<engine::AudioListener>(),
            world.Find("Camera").GetComponent<engine::AudioListener>());
}

TEST(PageNavigationFixtures, ATemplateWithoutARectangleIsReportedAndLeavesNothingBehind) {
  TestWorld world(ADDON_TEST_FIXTURES_DIR "/shell");
  world.LoadScene("page_without_rectangle.json");
  world.StepFor(kDuration);
  auto opener = world.Get<PageOpener>("Canvas/Pages");
  EXPECT_THROW(opener->Open(Page::MainMenu), std::logic_error);
  // The children are counted a frame after the exception, when just the start page may be left.
  world.Step();
  EXPECT_EQ(world.Find("Canvas/Pages").children().size(), 1u);
  EXPECT_EQ(opener->LastOpenedPage(), Page::StartLoading);
}

}  // namespace
