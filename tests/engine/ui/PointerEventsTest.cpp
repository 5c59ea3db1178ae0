#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "support/UiTestWorld.h"

namespace {

using engine::GameObject;

// Two overlapping buttons on one canvas ("Low" under "High" where they overlap, x 300..500), plus a
// second canvas whose sorting order the tests choose; every click is recorded by name.
class PointerEventsTest : public ::testing::Test {
 public:
  void SetUp() override {
    canvas = world.AddCanvas("Canvas");
    low = AddButton(*canvas, "Low", 100, 100, 400, 400);
    high = AddButton(*canvas, "High", 300, 100, 400, 400);
  }

  std::shared_ptr<GameObject> AddButton(GameObject& parent, const std::string& name, float x, float y, float w,
                                        float h) {
    return UiTestWorld::AddButton(parent, name, x, y, w, h, clicks);
  }

  UiTestWorld world;
  std::shared_ptr<GameObject> canvas;
  std::shared_ptr<GameObject> low;
  std::shared_ptr<GameObject> high;
  std::vector<std::string> clicks;
};

TEST_F(PointerEventsTest, ATapClicksTheTopMostGraphicUnderThePointerOnly) {
  world.Tap(200, 300);  // only Low
  world.Tap(400, 300);  // both: the later sibling is on top
  world.Tap(650, 300);  // only High
  world.Tap(900, 300);  // nothing
  EXPECT_EQ(clicks, (std::vector<std::string>{"Low", "High", "High"}));
}

TEST_F(PointerEventsTest, AGraphicThatIsNoRaycastTargetLetsTouchesThrough) {
  high->GetComponent<engine::Image>()->raycastTarget = false;
  world.Tap(400, 300);
  EXPECT_EQ(clicks, std::vector<std::string>{"Low"});
}

TEST_F(PointerEventsTest, AHigherSortingOrderIsOnTopWhateverTheSceneOrder) {
  auto overlay = world.AddCanvas("Overlay", 5);
  AddButton(*overlay, "Overlay", 0, 0, 1080, 1920);
  canvas->GetComponent<engine::Canvas>()->sortingOrder = 10;  // now the first canvas is above
  world.Tap(200, 300);
  world.Tap(900, 300);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Low", "Overlay"}));
}

TEST_F(PointerEventsTest, ANestedCanvasThatOverridesSortingRisesAboveLaterRootCanvases) {
  auto overlay = world.AddCanvas("Overlay", 5);
  AddButton(*overlay, "Overlay", 0, 0, 1080, 1920);
  auto popup = UiTestWorld::AddBox(*canvas, "Popup", 0, 0, 1080, 960);
  auto nested = popup->AddComponent<engine::Canvas>();
  AddButton(*popup, "Popup", 0, 0, 250, 250);
  world.Tap(100, 100);  // without overriding, the nested canvas draws with its root, under the overlay
  nested->SetOverrideSorting(true);
  nested->sortingOrder = 6;
  world.Tap(100, 100);
  nested->sortingOrder = 4;
  world.Tap(100, 100);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Overlay", "Popup", "Overlay"}));
}

// The touch order is worked out from the hierarchy once and kept until the hierarchy changes: whatever
// changes after a tap, the very next tap must find what is on top now.
struct TouchOrderCase {
  const char* name;
  std::function<void(PointerEventsTest&)> change;
  std::vector<std::string> expected;  // the clicks of the tap at (400, 300) after the change
};

void PrintTo(const TouchOrderCase& c, std::ostream* stream) { *stream << c.name; }

class TouchOrderTest : public PointerEventsTest, public ::testing::WithParamInterface<TouchOrderCase> {};

TEST_P(TouchOrderTest, TheTapAfterAChangeFindsWhatIsOnTopNow) {
  auto cover = AddButton(*canvas, "Cover", 300, 100, 400, 400);
  cover->SetActive(false);
  world.Tap(400, 300);
  ASSERT_EQ(clicks, std::vector<std::string>{"High"});
  clicks.clear();

  GetParam().change(*this);
  world.Tap(400, 300);
  EXPECT_EQ(clicks, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TouchOrderTest,
    ::testing::Values(
        TouchOrderCase{"Moved",
                       [](auto& fixture) {
                         UiTestWorld::RectOf(*fixture.high).SetAnchoredPosition({700, 100});
                       },
                       {"Low"}},
        TouchOrderCase{"Hidden", [](auto& fixture) { fixture.high->SetActive(false); }, {"Low"}},
        TouchOrderCase{"Shown", [](auto& fixture) { fixture.canvas->Find("Cover")->SetActive(true); }, {"Cover"}},
        TouchOrderCase{"GraphicDisabled",
                       [](auto& fixture) { fixture.high->template GetComponent<engine::Image>()->SetEnabled(false); },
                       {"Low"}},
        TouchOrderCase{"Destroyed",
                       [](auto& fixture) {
                         engine::Destroy(fixture.high);
                         fixture.world.Step();
                       },
                       {"Low"}},
        TouchOrderCase{
            "Added", [](auto& fixture) { fixture.AddButton(*fixture.canvas, "Added", 350, 250, 100, 100); }, {"Added"}},
        TouchOrderCase{"MovedUnderALowerCanvas",
                       [](auto& fixture) { fixture.high->SetParent(fixture.world.AddCanvas("Below", -1).get()); },
                       {"Low"}},
        TouchOrderCase{"ReSorted",
                       [](auto& fixture) {
                         auto above = fixture.world.AddCanvas("Above", 1);
                         fixture.low->SetParent(above.get());
                         fixture.world.Tap(400, 300);  // Low now on top
                         fixture.clicks.clear();
                         above->template GetComponent<engine::Canvas>()->sortingOrder = -1;
                       },
                       {"High"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PointerEventsTest, ABlockingCanvasGroupStopsTouchesReachingWhatLiesBelow) {
  auto overlay = world.AddCanvas("AdOverlay", 100);
  auto blocker = UiTestWorld::AddBox(*overlay, "Blocker", 0, 0, 1080, 1920);
  blocker->AddComponent<engine::Image>()->color = {0, 0, 0, 0};  // invisible, yet it catches touches
  auto group = blocker->AddComponent<engine::CanvasGroup>();

  group->blocksRaycasts = true;
  world.Tap(200, 300);
  group->blocksRaycasts = false;
  world.Tap(200, 300);
  EXPECT_EQ(clicks, std::vector<std::string>{"Low"});
}

// A graphic takes touches only when every group from it up blocks them, up to a group that ignores its parents.
TEST_F(PointerEventsTest, EveryGroupAboveAGraphicMustBlockForItToTakeTouches) {
  auto outer = canvas->AddComponent<engine::CanvasGroup>();
  auto inner = high->AddComponent<engine::CanvasGroup>();
  inner->blocksRaycasts = false;  // inside a blocking group: High lets the tap through to Low
  world.Tap(400, 300);
  inner->blocksRaycasts = true;
  outer->blocksRaycasts = false;  // inside a group that lets touches through: neither button takes it
  world.Tap(400, 300);
  inner->ignoreParentGroups = true;
  world.Tap(400, 300);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Low", "High"}));
}

TEST_F(PointerEventsTest, NonInteractableButtonsBlockButDoNotClickAndAreDimmed) {
  auto button = high->GetComponent<engine::Button>();
  auto image = high->GetComponent<engine::Image>();
  button->SetInteractable(false);
  world.Tap(400, 300);
  EXPECT_TRUE(clicks.empty());  // Low below gets nothing either
  EXPECT_LT(image->drawColor().a, 0.6f);

  button->SetInteractable(true);
  world.Step();
  EXPECT_FLOAT_EQ(image->drawColor().a, 1);
  canvas->AddComponent<engine::CanvasGroup>()->interactable = false;  // through a group above it
  world.Tap(400, 300);
  EXPECT_TRUE(clicks.empty());
  EXPECT_LT(image->drawColor().a, 0.6f);
}

TEST_F(PointerEventsTest, ReleasingOutsideThePressedButtonIsNoClick) {
  world.input().QueuePointerMove({200, 300});
  world.input().QueuePointerButton(0, true);
  world.Step();
  EXPECT_LT(low->GetComponent<engine::Image>()->drawColor().r, 1);  // shown pressed
  world.input().QueuePointerMove({900, 1500});
  world.Step();
  world.input().QueuePointerButton(0, false);
  world.StepFrames(2);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FLOAT_EQ(low->GetComponent<engine::Image>()->drawColor().r, 1);
}

TEST_F(PointerEventsTest, HiddenAndMaskedGraphicsTakeNoTouches) {
  high->SetActive(false);
  world.Tap(400, 300);
  // A mask that covers only the left half of Low: its right half is clipped away.
  auto masked = world.AddCanvas("Masked", 1);
  auto mask = UiTestWorld::AddBox(*masked, "Mask", 0, 0, 200, 1920);
  mask->AddComponent<engine::RectMask2D>();
  auto inside = AddButton(*mask, "Inside", 100, 100, 400, 400);
  world.Tap(150, 300);
  world.Tap(400, 300);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Low", "Inside", "Low"}));
}

TEST_F(PointerEventsTest, QueuedChangesAreSeenInOrderOneChangeOfAButtonPerFrame) {
  world.input().QueuePointerMove({10, 20});
  world.input().QueuePointerButton(0, true);
  world.input().QueuePointerButton(0, false);
  world.input().QueueKey(engine::KeyCode::Escape, true);
  world.Step();
  EXPECT_TRUE(world.input().GetMouseButtonDown(0));
  EXPECT_TRUE(world.input().GetMouseButton(0));
  EXPECT_FALSE(world.input().GetKey(engine::KeyCode::Escape));  // queued after the release: kept in order
  EXPECT_EQ(world.input().mousePosition(), (engine::Vector2{10, 20}));
  world.Step();
  EXPECT_TRUE(world.input().GetMouseButtonUp(0));
  EXPECT_FALSE(world.input().GetMouseButton(0));
  EXPECT_TRUE(world.input().GetKeyDown(engine::KeyCode::Escape));
  world.Step();
  EXPECT_FALSE(world.input().GetKeyDown(engine::KeyCode::Escape));
  EXPECT_TRUE(world.input().GetKey(engine::KeyCode::Escape));
}

// A system view over the app (an SDK's full-screen ad) takes every press that is down while it is up, until
// that press ends; the event system still reads the device, so the view's own buttons work.
TEST_F(PointerEventsTest, ASystemViewHoldsThePressesMadeWhileItIsUpUntilTheyEnd) {
  using engine::KeyCode;
  world.input().QueuePointerMove({400, 300});
  world.input().QueuePointerButton(0, true);  // a finger already down when the view appears
  world.Step();
  ASSERT_TRUE(world.input().GetMouseButton(0));

  world.input().SetHeldBySystemView(true);
  world.input().QueueKey(KeyCode::Escape, true);
  world.Step();
  EXPECT_FALSE(world.input().GetMouseButton(0));
  EXPECT_FALSE(world.input().GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(world.input().GetKey(KeyCode::Escape));
  EXPECT_TRUE(world.input().DeviceMouseButton(0));

  world.input().SetHeldBySystemView(false);  // the view closes with both still down
  world.Step();
  EXPECT_FALSE(world.input().GetMouseButton(0));
  EXPECT_FALSE(world.input().GetKey(KeyCode::Escape));
  world.input().QueuePointerButton(0, false);
  world.input().QueueKey(KeyCode::Escape, false);
  world.Step();
  EXPECT_FALSE(world.input().GetMouseButtonUp(0));  // the app never saw them go down
  EXPECT_FALSE(world.input().GetKeyUp(KeyCode::Escape));

  world.input().QueuePointerButton(0, true);  // a new press belongs to the app again
  world.Step();
  EXPECT_TRUE(world.input().GetMouseButtonDown(0));
  world.input().QueuePointerButton(0, false);
  world.Step();
  // The event system saw both presses, the one held by the view too.
  EXPECT_EQ(clicks, (std::vector<std::string>{"High", "High"}));
}

}  // namespace
