#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toast.h"
#include "support/UiTestWorld.h"

namespace {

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
