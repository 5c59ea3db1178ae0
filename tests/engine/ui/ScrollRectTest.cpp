/*
 * Drives a masked, elastic ScrollRect with queued pointer and wheel input and checks how far its
 * content has moved and which rows get drawn. Input is only queued by the tests and takes effect
 * when the world steps, so a step comes between queuing and checking. The fixture builds the list
 * through the engine's own components, and the derived fixtures rerun its tests' setup per list
 * end and with culling off and on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiTestWorld.h"

namespace {

// Other numbers here follow from these: the rows are 50 * 100 = 5000 high in a 600-high view,
// which leaves 4400 to scroll. The literals 4400 and the expected row numbers must change along
// with them.
constexpr float kViewHeight = 600;
constexpr float kItemHeight = 100;
constexpr int kItems = 50;
constexpr float kViewTop = 1200;  // screen pixels: the view spans 600 to 1200
constexpr float kViewBottom = kViewTop - kViewHeight;

// A vertical list of fifty 100-high rows in a 600-high masked view, elastic and with inertia, built in code.
class ScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto canvas = world.AddCanvas("Canvas");
    auto list = UiTestWorld::AddBox(*canvas, "List", 340, kViewBottom, 400, kViewHeight);
    // Fully transparent, but still a graphic that the pointer can hit.
    list->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    auto viewport = UiTestWorld::AddBox(*list, "Viewport", 0, 0, 400, kViewHeight);
    viewport->AddComponent<engine::RectMask2D>();
    auto content = engine::GameObject::Create<engine::RectTransform>("Content");
    auto& rect = UiTestWorld::RectOf(*content);
    // Stretched across the viewport's width and pinned to its top edge. With the pivot at the top
    // too, growing to fit the rows extends the content downwards and leaves its top at 1200, which
    // Scrolled() counts as 0.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    content->SetParent(viewport.get());
    auto layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->fitHeightToChildren = true;
    for (int i = 0; i < kItems; ++i) {
      // The rows all start at the same spot; the layout group stacks them, Row0 at the top.
      auto row = UiTestWorld::AddBox(*content, "Row" + std::to_string(i), 0, 0, 400, kItemHeight);
      row->AddComponent<engine::Image>();
    }
    scroll = list->AddComponent<engine::ScrollRect>();
    scroll->content = std::static_pointer_cast<engine::RectTransform>(content->transform().shared_from_this());
    scroll->viewport = std::static_pointer_cast<engine::RectTransform>(viewport->transform().shared_from_this());
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = engine::ScrollMovementType::Elastic;
    scroll->inertia = true;
    scroll->scrollSensitivity = 50;
    contentRect = &rect;
    // The content gets its height from the layout group, so frames have to run before a test can
    // rely on the scroll range.
    world.StepFrames(2);
  }

  // How far the list is scrolled: 0 at the top, 4400 at the bottom.
  float Scrolled() { return contentRect->worldRect().yMax() - kViewTop; }
  // The rows the draw list holds, by name.
  std::set<std::string> DrawnRows() {
    // A set, because only which rows are drawn matters here, not their order; the prefix leaves
    // out other graphics.
    std::set<std::string> rows;
    for (const auto& item : engine::BuildDrawList(world.engine().scene())) {
      const std::string& name = item.graphic->gameObject().name();
      if (name.starts_with("Row")) rows.insert(name);
    }
    return rows;
  }

  // Declared first and so destroyed last, after the scroll pointer is released. contentRect owns
  // nothing and is good only while the content object lives.
  UiTestWorld world;
  std::shared_ptr<engine::ScrollRect> scroll;
  engine::RectTransform* contentRect = nullptr;
};

TEST_F(ScrollRectTest, TheContentFollowsTheFingerInsideItsEdges) {
  world.input().QueuePointerMove({540, 700});
  world.input().QueuePointerButton(0, true);
  world.Step();
  // The offset is measured from the press at 700, so the first move already counts in full: 800
  // gives 100, and going back from 1000 to 950 gives 250.
  for (const float y : {800.f, 900.f, 1000.f, 950.f}) {
    world.input().QueuePointerMove({540, y});
    world.Step();
    EXPECT_NEAR(Scrolled(), y - 700, 0.01f);
  }
  world.StepFor(0.5);  // held still: nothing left to glide with
  world.input().QueuePointerButton(0, false);
  const float released = Scrolled();
  world.StepFor(2);
  EXPECT_NEAR(Scrolled(), released, 5);
}

TEST_F(ScrollRectTest, TheWheelScrollsBySensitivityAndStopsAtTheTop) {
  world.input().QueuePointerMove({540, 900});
  world.input().QueueScroll({0, -3});  // three steps towards the user: further down the list
  world.Step();
  EXPECT_FLOAT_EQ(Scrolled(), 150);
  // Ten steps up are 500, more than the 150 scrolled. The wheel stops dead at 0 instead of
  // stretching past it, even though the movement type is elastic.
  world.input().QueueScroll({0, 10});
  world.Step();
  EXPECT_FLOAT_EQ(Scrolled(), 0);
  world.input().QueuePointerMove({100, 900});  // beside the list: nothing to scroll
  world.input().QueueScroll({0, -3});
  world.Step();
  EXPECT_FLOAT_EQ(Scrolled(), 0);
}

TEST_F(ScrollRectTest, AFlickGlidesOnSlowingDownUntilItStops) {
  world.Drag({540, 700}, {540, 1000}, 5);
  const float released = Scrolled();
  float speed = scroll->velocity().y;
  ASSERT_GT(speed, 100);
  // The comparison is strict, so the glide must also last through these 30 frames: once the speed
  // reached 0 it could no longer drop.
  for (int frame = 0; frame < 30; ++frame) {
    world.Step();
    EXPECT_LT(scroll->velocity().y, speed) << "frame " << frame;
    speed = scroll->velocity().y;
  }
  EXPECT_GT(Scrolled(), released + 100);
  world.StepFor(10);
  // Exactly 0, not just small: the glide has to end rather than fade forever.
  EXPECT_EQ(scroll->velocity().y, 0);
  const float rested = Scrolled();
  world.StepFor(1);
  EXPECT_FLOAT_EQ(Scrolled(), rested);
}

// A negative pull moves the finger down and drags the content below the view's top; a positive one
// lifts its end above the view's bottom.
struct EndCase {
  const char* name;
  float startScrolled;  // where the list stands before the pull
  float pull;           // finger movement up the screen
  float edge;           // where it springs back to
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of EndCase.
void PrintTo(const EndCase& c, std::ostream* stream) { *stream << c.name; }

class ScrollRectEndTest : public ScrollRectTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScrollRectEndTest, PulledPastAnEndItStretchesLessThanTheFingerAndSpringsBack) {
  const EndCase c = GetParam();
  if (c.startScrolled != 0) {
    world.input().QueuePointerMove({540, 900});
    // The 50 must match scrollSensitivity: 4400 / 50 = 88 steps land exactly on the bottom edge.
    world.input().QueueScroll({0, -c.startScrolled / 50});
    world.Step();
    ASSERT_FLOAT_EQ(Scrolled(), c.startScrolled);
  }
  // Press, pull and hold still: no glide, only the stretch.
  world.input().QueuePointerMove({540, 900});
  world.input().QueuePointerButton(0, true);
  world.Step();
  for (int i = 1; i <= 20; ++i) {
    world.input().QueuePointerMove({540, 900 + c.pull * static_cast<float>(i) / 20});
    world.Step();
  }
  // Negative at the top and positive at the bottom, hence the absolute values. For a pull of 300
  // the stretch must lie between 20 and 210.
  const float stretch = Scrolled() - c.edge;
  EXPECT_GT(std::abs(stretch), 20) << "the content goes past its end";
  EXPECT_LT(std::abs(stretch), std::abs(c.pull) * 0.7f) << "but less than the finger";
  world.StepFor(0.5);
  world.input().QueuePointerButton(0, false);
  world.StepFor(2);
  EXPECT_NEAR(Scrolled(), c.edge, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(BothEnds, ScrollRectEndTest,
                         ::testing::Values(EndCase{"Top", 0, -300, 0}, EndCase{"Bottom", 4400, 300, 4400}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class ScrollRectCullingTest : public ScrollRectTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ScrollRectCullingTest, OnlyRowsInsideTheMaskAreDrawn) {
  const bool cullContent = GetParam();
  scroll->cullContent = cullContent;
  world.Step();
  std::set<std::string> expected;
  // The view shows 0 to 600 of the content. Row6 starts exactly at 600, and touching the edge is
  // not enough to be drawn.
  for (int i = 0; i < 6; ++i) expected.insert("Row" + std::to_string(i));
  EXPECT_EQ(DrawnRows(), expected);

  world.input().QueuePointerMove({540, 900});
  // 41 * 50 = 2050, so the view shows 2050 to 2650. Row20 covers 2000 to 2100 and Row26 2600 to
  // 2700, while Row19 ends at 2000 and Row27 starts at 2700.
  world.input().QueueScroll({0, -41});  // 2050 down: rows 20 to 26, the first and last in part
  world.Step();
  expected.clear();
  for (int i = 20; i <= 26; ++i) expected.insert("Row" + std::to_string(i));
  EXPECT_EQ(DrawnRows(), expected);
  // Culled, the rows out of sight are passed over before their rectangles are even worked out.
  EXPECT_EQ(world.Find("Canvas/List/Viewport/Content/Row19").culled(), cullContent);
  EXPECT_FALSE(world.Find("Canvas/List/Viewport/Content/Row20").culled());
  EXPECT_FALSE(world.Find("Canvas/List/Viewport/Content/Row26").culled());
  EXPECT_EQ(world.Find("Canvas/List/Viewport/Content/Row27").culled(), cullContent);
}

INSTANTIATE_TEST_SUITE_P(ByMaskAndByCulling, ScrollRectCullingTest, ::testing::Bool(),
                         [](const auto& testCase) { return testCase.param ? "CulledContent" : "MaskOnly"; });

}  // namespace
