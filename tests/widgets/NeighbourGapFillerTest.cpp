#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"
#include "support/NameOfRow.h"
#include "support/UiTestWorld.h"

namespace {

struct GapRow {
  const char* name;
  bool hideLeft;
  bool hideRight;
  bool rightLater;  // the right neighbour hides a frame after the left one, on a rectangle already widened
  bool showAgain;   // the hidden neighbours show again before the rectangles are read
  float left;       // the widened rectangle's edges from the row's left edge
  float right;
};
void PrintTo(const GapRow& row, std::ostream* out) { *out << row.name; }

class NeighbourGapFillerTable : public ::testing::TestWithParam<GapRow> {};

// A row 900 wide: Left 0–100, then Text and LeftOnly both 120–600, then Right 620–900.
TEST_P(NeighbourGapFillerTable, TakesTheSlotOfAHiddenNeighbourAndGivesItBack) {
  const GapRow& row = GetParam();
  UiTestWorld world{std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ui"};
  world.LoadScene("gap_scene.json");
  world.Step();
  world.Find("Canvas/Row/Left").SetActive(!row.hideLeft);
  if (row.rightLater) world.Step();
  world.Find("Canvas/Row/Right").SetActive(!row.hideRight);
  world.Step();
  if (row.showAgain) {
    world.Find("Canvas/Row/Left").SetActive(true);
    world.Find("Canvas/Row/Right").SetActive(true);
    world.Step();
  }
  const float origin = world.Get<engine::RectTransform>("Canvas/Row")->worldRect().x;
  const engine::Rect text = world.Get<engine::RectTransform>("Canvas/Row/Text")->worldRect();
  EXPECT_NEAR(text.x - origin, row.left, 0.01f);
  EXPECT_NEAR(text.xMax() - origin, row.right, 0.01f);
  // The one that watches its left neighbour only follows it, and never widens to the right.
  const engine::Rect leftOnly = world.Get<engine::RectTransform>("Canvas/Row/LeftOnly")->worldRect();
  EXPECT_NEAR(leftOnly.x - origin, row.left, 0.01f);
  EXPECT_NEAR(leftOnly.xMax() - origin, 600, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Neighbours, NeighbourGapFillerTable,
                         ::testing::Values(GapRow{"BothShown", false, false, false, false, 120, 600},
                                           GapRow{"LeftHidden", true, false, false, false, 0, 600},
                                           GapRow{"RightHidden", false, true, false, false, 120, 900},
                                           GapRow{"BothHidden", true, true, false, false, 0, 900},
                                           GapRow{"LeftThenRightHidden", true, true, true, false, 0, 900},
                                           GapRow{"BothShownAgain", true, true, false, true, 120, 600}),
                         NameOfRow{});

}  // namespace
