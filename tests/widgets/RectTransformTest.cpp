/*
 * Pins down the arithmetic that places a rectangle from its anchors, pivot, size delta and
 * anchored position, and the extension helpers built on it. The fixture's tests work on a bare
 * parent and child and read results straight after writing, with no world to step. The canvas
 * tests then check how a root canvas is sized to the screen, first by a direct call and then in a
 * loaded scene, where a new screen size is read after a step.
 */
#include <gtest/gtest.h>

#include "support/UiTestWorld.h"
#include "widgets/RectTransformExtensions.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
namespace Extensions = Assets::Scripts::Extensions::RectTransformExtensions;

// Compares within a thousandth, since positions worked back through anchors and pivots pick up
// float rounding.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A 400 × 200 parent with its pivot in the centre, and one child to place in it.
class RectTransformTest : public ::testing::Test {
 protected:
  // The parent has no parent of its own, so its size delta is its whole size. The child keeps its
  // default anchors and pivot, which the world corners test relies on being centred.
  void SetUp() override {
    parent = engine::GameObject::Create<RectTransform>("Parent");
    auto& p = UiTestWorld::RectOf(*parent);
    p.sizeDelta = {400, 200};
    child = engine::GameObject::Create<RectTransform>("Child");
    child->SetParent(parent.get());
  }
  RectTransform& P() { return UiTestWorld::RectOf(*parent); }
  RectTransform& C() { return UiTestWorld::RectOf(*child); }

  // The fixture holds both objects for the length of a test, while SetParent is given only a raw
  // pointer.
  std::shared_ptr<engine::GameObject> parent;
  std::shared_ptr<engine::GameObject> child;
};

struct PlacementCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  // Measured from the child's own pivot, so a pivot at the right edge of an 80-wide box gives x =
  // −80.
  engine::Rect expectedRect;      // local
  Vector2 expectedLocalPosition;  // relative to the parent's pivot
};

// Size is the anchor span times the parent's size, plus the size delta: stretched with margins is
// 400 − 40 by 200 − 20. Position is the anchor point plus the anchored position: the bottom-left
// corner lies at (−200, −100) from the parent's pivot, and adding (5, 6) gives (−195, −94).
TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsPivotAndSize) {
  const PlacementCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {-180, -90, 360, 180}, {0, 0}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 30}, {5, 6}, {0, 0, 50, 30}, {-195, -94}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, -10}, {-200, -40, 400, 40}, {0, 90}},
      {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {80, 80}, {-20, 0}, {-80, -40, 80, 80}, {180, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    C().anchorMin = c.anchorMin;
    C().anchorMax = c.anchorMax;
    C().pivot = c.pivot;
    C().sizeDelta = c.sizeDelta;
    // Set last, once the anchors and pivot it is measured from are this row's; the same child
    // serves the whole table.
    C().SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(C().rect(), c.expectedRect);
    ExpectNear({C().localPosition.x, C().localPosition.y}, c.expectedLocalPosition);
    ExpectNear(C().anchoredPosition(), c.anchoredPosition);
  }
}

TEST_F(RectTransformTest, StretchedChildGrowsWithItsParentAndKeepsItsAnchoredPlace) {
  C().anchorMin = {0, 1};
  C().anchorMax = {1, 1};
  C().pivot = {0.5f, 1};
  C().sizeDelta = {-20, 50};
  C().SetAnchoredPosition({0, -10});
  P().sizeDelta = {600, 400};
  // The width is now 600 − 20 = 580, while the height stays 50 because both anchors share one y.
  // The parent's top has moved from 100 to 200 above its pivot, which puts the child at 190.
  EXPECT_EQ(C().rect(), (engine::Rect{-290, -50, 580, 50}));
  ExpectNear(C().anchoredPosition(), {0, -10});
  ExpectNear({C().localPosition.x, C().localPosition.y}, {0, 190});  // still 10 below the parent's top
}

TEST_F(RectTransformTest, WritingLocalPositionMovesTheAnchoredPositionWithIt) {
  C().anchorMin = C().anchorMax = {0, 0};
  C().pivot = {0, 0};
  C().localPosition = {-100, -50, 0};  // a tween or a page slide moves objects this way
  // The anchors sit at the parent's corner, (−200, −100), so a local position of (−100, −50) is
  // (100, 50) away from them. Widening the parent to 800 moves that corner to x = −400, and the
  // child follows to −300.
  ExpectNear(C().anchoredPosition(), {100, 50});
  P().sizeDelta = {800, 200};  // the moved position is kept relative to the anchors from now on
  ExpectNear(C().anchoredPosition(), {100, 50});
  ExpectNear({C().localPosition.x, C().localPosition.y}, {-300, -50});
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsSetsTheRectSizeAndKeepsThePivotInPlace) {
  C().anchorMin = {0.25f, 0};
  C().anchorMax = {0.75f, 1};
  C().sizeDelta = {0, 0};
  C().SetAnchoredPosition({7, 3});
  C().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  C().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
  // The anchors already span 200 × 200 of the parent, so the size delta holds just the difference:
  // 300 − 200 = 100 and 50 − 200 = −150.
  ExpectNear(C().sizeDelta, {100, -150});
  EXPECT_EQ(C().rect().size(), (Vector2{300, 50}));
  ExpectNear(C().anchoredPosition(), {7, 3});
}

TEST_F(RectTransformTest, WorldCornersGoBottomLeftTopLeftTopRightBottomRightThroughScale) {
  P().localPosition = {1000, 500, 0};
  P().localScale = {2, 2, 1};
  C().sizeDelta = {100, 50};
  C().SetAnchoredPosition({10, 0});
  const auto corners = Extensions::GetWorldCorners(C());
  // The parent's scale doubles the child's offset as well as its size: the centre is at 1000 + 2 ×
  // 10 = 1020, with half extents of 100 and 50.
  const engine::Vector3 expected[4] = {{920, 450, 0}, {920, 550, 0}, {1120, 550, 0}, {1120, 450, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(corners[i].x, expected[i].x) << "corner " << i;
    EXPECT_FLOAT_EQ(corners[i].y, expected[i].y) << "corner " << i;
  }
}

// A 200 × 100 rectangle at anchored position (10, 20): wider than tall, so a width taken for a height shows.
TEST_F(RectTransformTest, SetPivotWithSamePositionKeepsTheRectangleWhereItWas) {
  struct Case {
    const char* name;
    Vector2 pivot, newPivot, expectedAnchoredPosition;
  } cases[] = {
      {"centre to bottom-left", {0.5f, 0.5f}, {0, 0}, {-90, -30}},
      {"centre to top-right", {0.5f, 0.5f}, {1, 1}, {110, 70}},
      {"bottom-left to top-centre", {0, 0}, {0.5f, 1}, {110, 120}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    C().pivot = c.pivot;
    C().sizeDelta = {200, 100};
    C().SetAnchoredPosition({10, 20});
    const auto before = C().GetWorldCorners();
    Extensions::SetPivotWithSamePosition(C(), c.newPivot);
    ExpectNear(C().anchoredPosition(), c.expectedAnchoredPosition);
    ExpectNear(C().pivot, c.newPivot);
    const auto after = C().GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(after[i].x, before[i].x, 1e-3f);
      EXPECT_NEAR(after[i].y, before[i].y, 1e-3f);
    }
  }
}

TEST_F(RectTransformTest, AnchoredPositionWithPivotAndSizeWithCurrentAnchors) {
  C().anchorMin = {0, 0};
  C().anchorMax = {1, 0};
  C().pivot = {0.25f, 0.5f};
  C().sizeDelta = {-100, 60};
  C().SetAnchoredPosition({4, 8});
  // The helper takes the anchored position away from size delta times pivot, here giving (−29,
  // 22). The size adds the anchor span instead: 400 − 100 = 300 wide, and 60 high as the anchors
  // span no height.
  ExpectNear(Extensions::GetAnchoredPositionWithPivot(C()), {-100 * 0.25f - 4, 60 * 0.5f - 8});
  ExpectNear(Extensions::GetSizeWithCurrentAnchors(C()), {300, 60});
}

TEST_F(RectTransformTest, CopySizeAndPositionPutsTheCopyOnTheOriginal) {
  auto copy = engine::GameObject::Create<RectTransform>("Copy");
  copy->SetParent(parent.get());
  C().anchorMin = {0.1f, 0.2f};
  C().anchorMax = {0.6f, 0.2f};
  C().pivot = {0, 1};
  C().sizeDelta = {-30, 70};
  C().SetAnchoredPosition({12, -8});
  // The copy starts with another pivot, place and anchors, so matching corners can't come from a
  // shared starting state.
  UiTestWorld::RectOf(*copy).pivot = {1, 1};
  UiTestWorld::RectOf(*copy).SetAnchoredPosition({300, 300});

  Extensions::CopySizeAndPosition(UiTestWorld::RectOf(*copy), C());

  const auto expected = C().GetWorldCorners();
  const auto actual = UiTestWorld::RectOf(*copy).GetWorldCorners();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "corner " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "corner " << i;
  }
  // Equal size deltas under the same parent give the same 170 width, 0.5 × 400 − 30, only if the
  // anchor span was copied too.
  ExpectNear(UiTestWorld::RectOf(*copy).sizeDelta, C().sizeDelta);
}

TEST_F(RectTransformTest, ChildRectsInOrderAndTheirErrors) {
  EXPECT_TRUE(Extensions::GetChildsRect(C()).empty());
  auto second = engine::GameObject::Create<RectTransform>("Second");
  second->SetParent(parent.get());
  const auto rects = Extensions::GetChildsRect(P());
  ASSERT_EQ(rects.size(), 2u);
  // The results point at the children's own components, in the order the children were attached.
  EXPECT_EQ(rects[0].get(), &C());
  EXPECT_EQ(rects[1].get(), &UiTestWorld::RectOf(*second));
  EXPECT_THROW(Extensions::GetChildRect(P(), 2), std::out_of_range);
  EXPECT_THROW(Extensions::GetChildRect(P(), -1), std::out_of_range);

  // Index 2 now exists but holds an object without a RectTransform, so the error changes from out
  // of range to a bad cast. Listing the children fails as a whole rather than skipping the plain
  // one.
  engine::GameObject::Create("Plain")->SetParent(parent.get());
  EXPECT_THROW(Extensions::GetChildRect(P(), 2), std::bad_cast);
  EXPECT_THROW(Extensions::GetChildsRect(P()), std::bad_cast);
}

// Root canvases take the reference size stretched to the screen's aspect, centred on the screen.
TEST(CanvasTest, RootCanvasIsTheReferenceSizeAtTheScreensAspect) {
  // The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the screen
  // divided by it. For 600 × 960 that is 0.5, from the height, giving 1200 × 1920; for 540 × 1170
  // the width decides and the height grows to 2340.
  struct Case {
    int width, height;
    Vector2 size;
    float scale;
  } cases[] = {{540, 960, {1080, 1920}, 0.5f},
               {1080, 1920, {1080, 1920}, 1},
               {600, 960, {1200, 1920}, 0.5f},
               {540, 1170, {1080, 2340}, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    auto object = engine::GameObject::Create<RectTransform>("Canvas");
    auto canvas = object->AddComponent<engine::Canvas>();
    canvas->FitToScreen(c.width, c.height);
    ExpectNear(UiTestWorld::RectOf(*object).sizeDelta, c.size);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    const auto world = UiTestWorld::RectOf(*object).worldRect();
    EXPECT_NEAR(world.x, 0, 1e-3f);
    EXPECT_NEAR(world.y, 0, 1e-3f);
    EXPECT_NEAR(world.width, static_cast<float>(c.width), 1e-3f);
    EXPECT_NEAR(world.height, static_cast<float>(c.height), 1e-3f);
  }
}

TEST(CanvasTest, SceneCanvasFollowsTheScreenAndThePagesStretchWithIt) {
  UiTestWorld world(ADDON_SOURCE_CONTENT_DIR, 720, 1280);
  world.LoadScene();
  world.StepFor(0.5);
  auto& canvas = world.Find("Canvas");
  ASSERT_NE(canvas.GetComponent<engine::Canvas>(), nullptr);
  ExpectNear(UiTestWorld::RectOf(canvas).sizeDelta, {1080, 1920});
  world.screen().SetSize(800, 1280);  // a wider window
  world.Step();
  // The height still sets the scale at 1280 / 1920, so only the width grows, to 1200. The pages
  // must stretch with it to fill the 800 screen pixels.
  ExpectNear(UiTestWorld::RectOf(canvas).sizeDelta, {1080 * (800.0f / 720.0f), 1920});
  EXPECT_NEAR(UiTestWorld::RectOf(world.Find("Canvas/Pages")).worldRect().width, 800, 1e-2f);
  auto& page = *world.Find("Canvas/Pages").children().back();
  EXPECT_NEAR(UiTestWorld::RectOf(page).worldRect().width, 800, 1e-2f);
}

}  // namespace
