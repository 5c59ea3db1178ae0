#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/MediaLoader.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "support/NameOfRow.h"
#include "support/UiTestWorld.h"
#include "widgets/ResponsiveScreenshotsLayoutPadding.h"
#include "widgets/ScrollViewSwipeController.h"

namespace {

constexpr float kStep = -600;  // one page to the left per page turn
constexpr double kSlide = 0.3;

// The fixture page of tests/fixtures/ui: a scroll view of three 600-wide screenshots in a strip, with
// next and previous buttons, on a 1080 × 1920 screen.
class CarouselTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.LoadScene("carousel_scene.json");
    world.Step();
  }
  ScrollViewSwipeController& carousel() { return *world.Get<ScrollViewSwipeController>("Canvas/Carousel"); }
  engine::RectTransform& strip() { return *world.Get<engine::RectTransform>("Canvas/Carousel/Viewport/Strip"); }
  float StripX() { return strip().localPosition.x; }
  void Settle() { world.StepFor(kSlide + 0.05); }

  UiTestWorld world{std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ui"};
};

TEST_F(CarouselTest, StartCountsThePagesAndTheThresholdIsAFifteenthOfTheScreen) {
  EXPECT_EQ(carousel().maxPage(), 3);
  EXPECT_EQ(carousel().currentPage(), 1);
  EXPECT_FLOAT_EQ(carousel().dragThreshold(), 72);
}

TEST_F(CarouselTest, ButtonsTurnPagesAndStopAtBothEnds) {
  const float start = StripX();
  world.Tap(100, 600);  // previous on page 1: nothing
  Settle();
  EXPECT_EQ(carousel().currentPage(), 1);
  EXPECT_FLOAT_EQ(StripX(), start);
  for (int i = 0; i < 3; ++i) {
    world.Tap(980, 600);  // next, three times: the third does nothing
    Settle();
  }
  EXPECT_EQ(carousel().currentPage(), 3);
  EXPECT_NEAR(StripX(), start + 2 * kStep, 0.01f);
  world.Tap(100, 600);
  Settle();
  EXPECT_EQ(carousel().currentPage(), 2);
  EXPECT_NEAR(StripX(), start + kStep, 0.01f);
}

TEST_F(CarouselTest, SwipesLongerThanTheThresholdTurnShorterOnesSlideBack) {
  const float start = StripX();
  // Exactly 72 pixels: the strip follows the finger, then slides back.
  world.Drag({700, 1000}, {628, 1000});
  EXPECT_LT(StripX(), start - 1);  // the drag reached the scroll view and moved the strip
  Settle();
  EXPECT_EQ(carousel().currentPage(), 1);
  EXPECT_NEAR(StripX(), start, 0.01f);

  world.Drag({700, 1000}, {627, 1000});  // 73 to the left: the next page
  Settle();
  EXPECT_EQ(carousel().currentPage(), 2);
  EXPECT_NEAR(StripX(), start + kStep, 0.01f);

  world.Drag({400, 1000}, {700, 1000});  // to the right: the previous page
  Settle();
  EXPECT_EQ(carousel().currentPage(), 1);
  EXPECT_NEAR(StripX(), start, 0.01f);
}

TEST_F(CarouselTest, ALongSwipeOutwardOnTheFirstPageSpringsBack) {
  const float start = StripX();
  world.Drag({400, 1000}, {700, 1000});
  EXPECT_GT(StripX(), start + 100);  // the strip followed the finger past the first page
  Settle();
  EXPECT_EQ(carousel().currentPage(), 1);
  EXPECT_NEAR(StripX(), start, 0.01f);
}

// One move of a gesture: a drag across the strip from x to x, or a tap on an arrow; each is let settle unless
// the next move is to meet it still sliding.
struct Gesture {
  enum class Kind { Drag, Next, Previous } kind;
  float from = 0;
  float to = 0;
  bool settle = true;
};
Gesture DragFrom(float from, float to, bool settle = true) { return {Gesture::Kind::Drag, from, to, settle}; }
const Gesture kNext{Gesture::Kind::Next};
const Gesture kNextStillSliding{Gesture::Kind::Next, 0, 0, false};
const Gesture kPrevious{Gesture::Kind::Previous};

struct GestureRow {
  const char* name;
  std::vector<Gesture> gestures;
  int page;  // where the strip comes to rest, on that page's place exactly
};
void PrintTo(const GestureRow& row, std::ostream* out) { *out << row.name; }

class CarouselGestureTable : public CarouselTest, public ::testing::WithParamInterface<GestureRow> {};

TEST_P(CarouselGestureTable, ComesToRestOnAWholePage) {
  const float start = StripX();
  for (const Gesture& gesture : GetParam().gestures) {
    if (gesture.kind == Gesture::Kind::Drag)
      world.Drag({gesture.from, 1000}, {gesture.to, 1000});
    else
      world.Tap(gesture.kind == Gesture::Kind::Next ? 980 : 100, 600);
    if (gesture.settle) Settle();
  }
  Settle();
  EXPECT_EQ(carousel().currentPage(), GetParam().page);
  EXPECT_NEAR(StripX(), start + static_cast<float>(GetParam().page - 1) * kStep, 0.01f);
}

// Pages are 600 wide and the threshold is 72 pixels; a drag of more than 300 is past half a page. A slide caught
// a third of its way in is still nearer the page it left.
INSTANTIATE_TEST_SUITE_P(
    Gestures, CarouselGestureTable,
    ::testing::Values(
        GestureRow{"ShortDragSlidesBack", {DragFrom(700, 650)}, 1},
        GestureRow{"SwipePastTheThresholdTurnsOnePage", {DragFrom(700, 600)}, 2},
        GestureRow{"DragOfAPageAndAThirdRestsOnTheNext", {DragFrom(1000, 200)}, 2},
        GestureRow{"DragOfAPageAndTwoThirdsRestsOnTheNearest", {DragFrom(1030, 30)}, 3},
        GestureRow{"SwipeBackFromTheSecondPage", {kNext, DragFrom(400, 700)}, 1},
        GestureRow{"TwoDragsPastTheFirstPageThenNext", {DragFrom(400, 700), DragFrom(400, 700), kNext}, 2},
        GestureRow{"DragPastTheLastPageSpringsBack", {DragFrom(1030, 30), DragFrom(900, 300)}, 3},
        GestureRow{"ArrowsStepWholePages", {kNext, kNext, kPrevious}, 2},
        GestureRow{"NextDuringASlideStepsFromThePageShown", {kNextStillSliding, kNext}, 3},
        GestureRow{"NextWhileADragSlidesBack", {DragFrom(700, 650, false), kNext}, 2},
        GestureRow{"DragCatchingASlideEarlyRestsOnTheNearest", {kNextStillSliding, DragFrom(700, 650)}, 1}),
    NameOfRow{});

struct ArrowsRow {
  const char* name;
  int pages;
  int turns;  // pages turned with Next from the first
  bool previousShown;
  bool nextShown;
};
void PrintTo(const ArrowsRow& row, std::ostream* out) { *out << row.name; }

class CarouselArrowsTable : public ::testing::TestWithParam<ArrowsRow> {};

TEST_P(CarouselArrowsTable, ShowOnlyWhereTheyCanMove) {
  const ArrowsRow& row = GetParam();
  UiTestWorld world{std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ui"};
  world.LoadScene("carousel_scene.json");
  for (int page = 3; page > row.pages; --page)
    engine::Destroy(world.Find("Canvas/Carousel/Viewport/Strip/Shot" + std::to_string(page)));
  world.Step();
  auto carousel = world.Get<ScrollViewSwipeController>("Canvas/Carousel");
  for (int turn = 0; turn < row.turns; ++turn) carousel->Next();
  world.StepFor(kSlide + 0.05);
  EXPECT_EQ(carousel->maxPage(), row.pages);
  EXPECT_EQ(carousel->currentPage(), row.turns + 1);
  EXPECT_EQ(world.Find("Canvas/Carousel/Previous").activeSelf(), row.previousShown);
  EXPECT_EQ(world.Find("Canvas/Carousel/Next").activeSelf(), row.nextShown);
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, CarouselArrowsTable,
    ::testing::Values(ArrowsRow{"OnePage", 1, 0, false, false}, ArrowsRow{"FirstOfTwo", 2, 0, false, true},
                      ArrowsRow{"LastOfTwo", 2, 1, true, false}, ArrowsRow{"FirstOfMany", 3, 0, false, true},
                      ArrowsRow{"MiddleOfMany", 3, 1, true, true}, ArrowsRow{"LastOfMany", 3, 2, true, false}),
    NameOfRow{});

TEST_F(CarouselTest, ASwipeAcrossAButtonIsNoClick) {
  world.Drag({980, 600}, {800, 600});  // starts on the next button, inside the scroll view
  Settle();
  EXPECT_EQ(carousel().currentPage(), 2);  // one page turn by the swipe, none by the button
}

TEST_F(CarouselTest, PaddingIsAQuarterOfTheFreeWidthAndTheStripIsClipped) {
  // The viewport is 1000 wide and each screenshot 600: (1000 − 600) / 4.
  const auto group = world.Get<engine::HorizontalLayoutGroup>("Canvas/Carousel/Viewport/Strip");
  EXPECT_EQ(group->padding, (engine::RectOffset{100, 100, 0, 0}));
  const auto first = world.Get<engine::RectTransform>("Canvas/Carousel/Viewport/Strip/Shot1")->worldRect();
  const auto second = world.Get<engine::RectTransform>("Canvas/Carousel/Viewport/Strip/Shot2")->worldRect();
  const auto viewport = world.Get<engine::RectTransform>("Canvas/Carousel/Viewport")->worldRect();
  EXPECT_NEAR(first.x - viewport.x, 100, 0.01f);
  EXPECT_NEAR(second.x - first.xMax(), 0, 0.01f);
  EXPECT_EQ(world.ui().events().Raycast({viewport.xMax() + 5, 1000}), nullptr);  // the strip goes on, clipped
}

// Drawn offscreen, with a picture of its own on each page: the page shown is drawn, and the pages beside it are
// asked for ahead, off the main thread, so a slide finds them decoded.
TEST(CarouselPicturesTest, ThePicturesBesideTheCurrentPageAreDecodedAhead) {
  TempDir root;
  const auto fixtures = std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ui";
  std::filesystem::copy(fixtures, root.path(), std::filesystem::copy_options::recursive);
  for (const char* page : {"1", "2", "3"})
    std::filesystem::copy_file(fixtures / "sprites/button.png",
                               root.path() / ("sprites/shot" + std::string(page) + ".png"));
  UiTestWorld world(root.path(), 1080, 1920, UiTestWorld::Fonts::Bundled,
                    [](ProgramHost::Options& host) { host.display = ProgramHost::Display::Offscreen; });
  world.LoadScene("carousel_scene.json");
  std::vector<std::shared_ptr<engine::Texture>> pictures;
  for (const char* page : {"1", "2", "3"}) {
    const auto sprite = world.content().sprites().ForKey("shot" + std::string(page));
    world.Get<engine::Image>("Canvas/Carousel/Viewport/Strip/Shot" + std::string(page))->sprite = sprite;
  }
  world.content().sprites().LoadPending(engine::Media().Pictures());
  for (const char* page : {"1", "2", "3"})
    pictures.push_back(world.content().sprites().ForKey("shot" + std::string(page))->texture());
  auto& render = world.engine().Service<engine::RenderSystem>();
  const auto& textures = render.renderer().textures();
  const auto draw = [&] { render.TakePictures({root.path() / "shown.png"}); };

  world.Step();
  EXPECT_EQ(textures.decodeAhead().pending(), 1u) << "the second page's picture";
  draw();  // the first page, and the second peeking in beside it, taken from what was asked ahead
  EXPECT_TRUE(textures.Holds(*pictures[0]));
  EXPECT_TRUE(textures.Holds(*pictures[1]));
  EXPECT_FALSE(textures.Holds(*pictures[2])) << "hidden by the viewport's mask";
  EXPECT_EQ(textures.decodeAhead().pending(), 0u);

  world.Tap(980, 600);  // next
  world.StepFor(kSlide + 0.05);
  EXPECT_EQ(textures.decodeAhead().pending(), 1u) << "the third page's; the first is uploaded already";
  draw();
  EXPECT_TRUE(textures.Holds(*pictures[2]));
  EXPECT_EQ(textures.decodeAhead().pending(), 0u);
}

// A view narrower and wider than its screenshot: the width is set between creation and start.
TEST(ResponsivePaddingTest, PaddingIsTakenFromTheViewWidthOnStartAndAfterEachResize) {
  struct Case {
    float viewWidth;
    int padding;
  } cases[] = {{800, 50}, {1000, 100}, {601, 0}, {500, -25}, {530, -17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "view " << c.viewWidth);
    UiTestWorld world(std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ui");
    world.LoadScene("padding_scene.json");
    world.Get<engine::RectTransform>("Canvas/View")->sizeDelta.x = c.viewWidth;
    world.Step();
    const auto group = world.Get<engine::HorizontalLayoutGroup>("Canvas/View/Strip");
    EXPECT_EQ(group->padding, (engine::RectOffset{c.padding, c.padding, 0, 0}));
    world.Get<engine::RectTransform>("Canvas/View")->sizeDelta.x = 2000;  // a resize is followed
    world.Step();
    EXPECT_EQ(group->padding, (engine::RectOffset{350, 350, 0, 0}));
  }
}

}  // namespace
