#include <gtest/gtest.h>

#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "shell/Page.h"
#include "support/CatalogWorld.h"
#include "support/NameOfRow.h"
#include "widgets/ScrollViewSwipeController.h"

namespace {

constexpr const char* kScreenshots = "SafeArea/Body/Screenshots";
constexpr const char* kViewport = "SafeArea/Body/Screenshots/Viewport";
constexpr const char* kStrip = "SafeArea/Body/Screenshots/Viewport/Strip";
constexpr float kScreenshotWidth = 800;  // the screenshot template's, in canvas units
constexpr double kSlide = 0.3 + 0.05;

// The add-on page of an entry with two screenshots, as a list item opens it.
class ScreenshotCarouselPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Choose("Lanterns");
    world.GoTo(Page::AddonInfo);
  }
  engine::Rect WorldRectOf(const std::string& path) {
    return world.OnCurrentPage(path).GetComponent<engine::RectTransform>()->worldRect();
  }
  engine::Rect Shot(int page) {
    const auto& shots = world.OnCurrentPage(kStrip).children();
    return shots.at(static_cast<std::size_t>(page - 1))->GetComponent<engine::RectTransform>()->worldRect();
  }

  // The page shown stands a padding in from the view's left edge, the padding being a quarter of the view's free
  // width in canvas units; positions in screen pixels, the canvas's scale read off the screenshot's drawn width.
  void ExpectShownAtItsPlace(int page) {
    const engine::Rect view = WorldRectOf(kViewport);
    const engine::Rect shot = Shot(page);
    const float scale = shot.width / kScreenshotWidth;
    const int padding = world.OnCurrentPage(kStrip).GetComponent<engine::HorizontalLayoutGroup>()->padding.left;
    const float viewWidth = world.OnCurrentPage(kViewport).GetComponent<engine::RectTransform>()->rect().width;
    EXPECT_EQ(padding, static_cast<int>((viewWidth - kScreenshotWidth) * 0.25f));
    EXPECT_NEAR(shot.x - view.x, static_cast<float>(padding) * scale, 0.5f);
    EXPECT_EQ(world.OnCurrentPage(kScreenshots).GetComponent<ScrollViewSwipeController>()->currentPage(), page);
  }

  CatalogWorld world;
};

TEST_F(ScreenshotCarouselPageTest, ADragRestsOnTheNextScreenshotsPlaceExactly) {
  ExpectShownAtItsPlace(1);
  const engine::Rect view = WorldRectOf(kViewport);
  const float y = view.y + view.height / 2;
  world.Drag({view.x + view.width * 0.8f, y}, {view.x + view.width * 0.3f, y});
  world.StepFor(kSlide);
  ExpectShownAtItsPlace(2);
  EXPECT_FALSE(world.OnCurrentPage(std::string(kScreenshots) + "/NextButton").activeSelf());
  EXPECT_TRUE(world.OnCurrentPage(std::string(kScreenshots) + "/PreviousButton").activeSelf());
}

struct ResizeRow {
  const char* name;
  int width;
  int height;
  bool midSlide;  // resized while the strip still slides to the second screenshot
};
void PrintTo(const ResizeRow& row, std::ostream* out) { *out << row.name; }

class CarouselResizeTable : public ScreenshotCarouselPageTest, public ::testing::WithParamInterface<ResizeRow> {};

TEST_P(CarouselResizeTable, TheShownScreenshotKeepsItsPlaceAndTheArrowsStayBesideIt) {
  world.TapOn(std::string(kScreenshots) + "/NextButton");
  if (!GetParam().midSlide) world.StepFor(kSlide);
  world.screen().SetSize(GetParam().width, GetParam().height);
  world.StepFor(kSlide);
  ExpectShownAtItsPlace(2);
  const engine::Rect box = WorldRectOf(kScreenshots);
  const engine::Rect previous = WorldRectOf(std::string(kScreenshots) + "/PreviousButton");
  EXPECT_TRUE(box.x <= previous.x && previous.xMax() <= box.xMax() && box.y <= previous.y &&
              previous.yMax() <= box.yMax());
  EXPECT_LT(previous.x, Shot(2).x);  // at the left edge, over the strip, not off beside the screenshot
}

INSTANTIATE_TEST_SUITE_P(Sizes, CarouselResizeTable,
                         ::testing::Values(ResizeRow{"Landscape800x600", 800, 600, false},
                                           ResizeRow{"Narrow400x900", 400, 900, false},
                                           ResizeRow{"Wide1200x1000", 1200, 1000, false},
                                           ResizeRow{"Wide1200x1000DuringASlide", 1200, 1000, true}),
                         NameOfRow{});

}  // namespace
