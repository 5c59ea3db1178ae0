/*
 * Checks the toast of the loaded scene in two respects: how it fades over time and where its box
 * stands. The timing tests show a message, advance the world in fixed steps and read the opacity
 * and IsShowing. The placement tests first put controls on the toast's canvas, then show a text
 * and compare the settled box with them. Each test loads a scene of its own, so no message or
 * control carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toast.h"
#include "support/UiTestWorld.h"

namespace {

// An eighth of a second is exact in binary, so many steps add up without rounding and the
// half-faded moments can be hit precisely.
constexpr double kStep = 0.125;

// The toast of the real scene, above its pages.
struct ToastWorld {
  ToastWorld() { world.LoadScene(); }
  engine::Toast& toast() { return *world.Get<engine::Toast>("Canvas/Toast"); }
  float alpha() { return world.Get<engine::CanvasGroup>("Canvas/Toast")->alpha; }

  UiTestWorld world;
};

struct Row {
  const char* name;
  int steps;  // of kStep seconds after the toast was shown
  float timeScale;
  float alpha;
  bool showing;
};

void PrintTo(const Row& row, std::ostream* stream) { *stream << row.name; }

class ToastTimeline : public ::testing::TestWithParam<Row> {};

// The rows trace one showing: half opaque after 1 step (0.125 s), full at 12 (1.5 s), half again
// at 23 (2.875 s) and gone by 25 (3.125 s). With 0 steps the toast already counts as showing
// though its alpha is still 0. A time scale of 0 must give the same result at step 12, so the fade
// may not depend on the game clock.
TEST_P(ToastTimeline, FadesInStaysAndFadesOut) {
  const Row& row = GetParam();
  ToastWorld scene;
  scene.world.SetTimeScale(row.timeScale);
  scene.toast().Show("Saved");

  scene.world.StepFrames(row.steps, kStep);

  EXPECT_FLOAT_EQ(scene.alpha(), row.alpha);
  EXPECT_EQ(scene.toast().IsShowing(), row.showing);
}

INSTANTIATE_TEST_SUITE_P(Times, ToastTimeline,
                         ::testing::Values(Row{"HiddenAtFirst", 0, 1, 0, true}, Row{"FadingIn", 1, 1, 0.5f, true},
                                           Row{"Staying", 12, 1, 1, true}, Row{"FadingOut", 23, 1, 0.5f, true},
                                           Row{"Gone", 25, 1, 0, false}, Row{"GameClockStoppedByAnAd", 12, 0, 1, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ToastTest, ANewMessageReplacesTheOneShownAndStartsAgain) {
  ToastWorld scene;
  scene.toast().Show("First");
  // Stops in the middle of the first message's fade-out. If the second Show did not restart the
  // time, the 12 steps after it would reach step 35, when the toast is long gone.
  scene.world.StepFrames(23, kStep);

  scene.toast().Show("Second");
  scene.world.StepFrames(12, kStep);

  EXPECT_EQ(scene.toast().text(), "Second");
  EXPECT_FLOAT_EQ(scene.alpha(), 1);
}

TEST(ToastTest, NeverCatchesATouch) {
  ToastWorld scene;
  scene.toast().Show("Saved");
  scene.world.StepFrames(4, kStep);

  EXPECT_FALSE(scene.world.Get<engine::CanvasGroup>("Canvas/Toast")->blocksRaycasts);
}

}  // namespace

// Where the scene's toast stands, and how its text fits, with a control of the test's own on the toast's canvas.
struct PlacementRow {
  const char* name;
  std::string text;
  std::vector<engine::Rect> controls;  // canvas units from the bottom-left, made in this order
  bool controlTakesTouches;
  bool wraps;    // the text is wider than the widest box
  float bottom;  // of the box, in canvas units: the lowest place, or a spacing above the control
};

void PrintTo(const PlacementRow& row, std::ostream* stream) { *stream << row.name; }

class ToastPlacement : public ::testing::TestWithParam<PlacementRow> {};

constexpr float kLowest = 200;  // the scene's clearance above the screen's bottom edge, for the banner
const std::string kLongText =
    "No application here opens this add-on. Install the game it is made for, then try again, or choose another.";

TEST_P(ToastPlacement, FitsItsTextAndStandsAsLowAsItCanClearOfControls) {
  const PlacementRow& row = GetParam();
  ToastWorld scene;
  for (const engine::Rect& rect : row.controls) {
    // An Image and a Button make the box a control; switching off interactable turns it into one
    // that the toast may cover.
    auto control = UiTestWorld::AddBox(scene.world.Find("Canvas"), "Control", rect.x, rect.y, rect.width, rect.height);
    control->AddComponent<engine::Image>();
    control->AddComponent<engine::Button>()->SetInteractable(row.controlTakesTouches);
  }
  scene.world.Step();
  scene.toast().Show(row.text);
  scene.world.StepFrames(4, kStep);

  const auto& box = UiTestWorld::RectOf(scene.world.Find("Canvas/Toast"));
  const auto label = scene.world.Get<engine::Label>("Canvas/Toast/Text");
  const engine::Rect rect = box.worldRect();
  const engine::Rect text = label->rectTransform().rect();
  EXPECT_TRUE(label->Layout().FitsIn(text.width, text.height)) << "the text fits its box";
  EXPECT_EQ(label->Layout().lines.size() > 1, row.wraps) << "a text wraps only at the widest box";
  EXPECT_LE(rect.width, 900);
  // Bounds the box from above, so a short text cannot pass by sitting in the widest box.
  EXPECT_LE(text.width, label->Layout().width * 1.1f + 1) << "no wider than its text, with a tenth to spare";
  EXPECT_FLOAT_EQ(rect.center().x, 540);
  EXPECT_NEAR(rect.y, row.bottom, 0.01);
  // Reads as an implication: overlap is forbidden only for controls that take touches.
  for (const engine::Rect& control : row.controls)
    EXPECT_TRUE(!row.controlTakesTouches || !rect.Overlaps(control)) << "it hides no control";
}

// A control's top edge plus a spacing of 24 gives the expected bottom: 150 + 200 + 24 = 374. With
// two controls the place above the lower one, 374, would run into the upper one at 380, so the box
// goes on to 480 + 24 = 504. That row lists the upper control first, so the result cannot depend
// on meeting them from the bottom up.
INSTANTIATE_TEST_SUITE_P(
    Places, ToastPlacement,
    ::testing::Values(
        PlacementRow{"ShortTextOnNothing", "Saved", {}, false, false, kLowest},
        PlacementRow{"LongTextWrapsInTheWidestBox", kLongText, {}, false, true, kLowest},
        PlacementRow{"AboveAControlAtItsPlace", "Link copied", {{340, 150, 400, 200}}, true, false, 350 + 24},
        PlacementRow{"PastAControlAboveItsPlace", "Link copied", {{0, 260, 1080, 160}}, true, false, 420 + 24},
        PlacementRow{"PastTwoControlsOneAboveTheOther",
                     "Link copied",
                     {{340, 380, 400, 100}, {340, 150, 400, 200}},
                     true,
                     false,
                     480 + 24},
        PlacementRow{"AControlToTheSideLeavesItLow", "Saved", {{0, 150, 200, 200}}, true, false, kLowest},
        PlacementRow{"AControlThatTakesNoTouchLeavesItLow", "Saved", {{340, 150, 400, 200}}, false, false, kLowest}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
