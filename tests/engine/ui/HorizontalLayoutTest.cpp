/*
 * Checks where a horizontal layout group puts two active children and how wide it becomes. Each
 * row gives an alignment and the corners expected; the test builds a group without a world, sets
 * its fields, calls Arrange once and compares.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "support/UiTestWorld.h"

namespace {

using engine::TextAnchor;

struct AlignmentCase {
  const char* name;
  TextAnchor alignment;
  bool fitWidthToChildren;
  float groupWidth;
  engine::Vector2 first, second;  // bottom-left corners in the group's rectangle
};

void PrintTo(const AlignmentCase& c, std::ostream* stream) { *stream << c.name; }

class HorizontalLayoutTest : public ::testing::TestWithParam<AlignmentCase> {};

// A 400 × 100 group with padding 10 left, 20 right, 5 top, 15 bottom and spacing 12 lays out a 100 × 40 and
// a 60 × 30 child, with an inactive child between them that takes no room: the row is 172 wide.
TEST_P(HorizontalLayoutTest, PlacesActiveChildrenInsideThePaddingSpacedApartAndAligned) {
  const AlignmentCase c = GetParam();
  auto group = engine::GameObject::Create<engine::RectTransform>("Group");
  auto& groupRect = UiTestWorld::RectOf(*group);
  groupRect.pivot = {0, 0};
  groupRect.sizeDelta = {400, 100};
  auto first = UiTestWorld::AddBox(*group, "First", 0, 0, 100, 40);
  UiTestWorld::AddBox(*group, "Hidden", 0, 0, 500, 50)->SetActive(false);
  auto second = UiTestWorld::AddBox(*group, "Second", 0, 0, 60, 30);
  UiTestWorld::RectOf(*second).pivot = {0.5f, 1};  // placed by its corner, whatever its pivot
  auto layout = group->AddComponent<engine::HorizontalLayoutGroup>();
  layout->padding = {10, 20, 5, 15};
  layout->spacing = 12;
  layout->childAlignment = c.alignment;
  layout->fitWidthToChildren = c.fitWidthToChildren;

  layout->Arrange();

  EXPECT_FLOAT_EQ(groupRect.rect().width, c.groupWidth);
  for (const auto& [child, expected] : {std::pair{first, c.first}, std::pair{second, c.second}}) {
    SCOPED_TRACE(child->name());
    const auto& rect = UiTestWorld::RectOf(*child);
    // localPosition is where the pivot stands and the rectangle is relative to it, so their sum is
    // the corner. Second, with its pivot at the middle of its top edge, stands at (152, 95) when
    // its corner is at (122, 65).
    EXPECT_FLOAT_EQ(rect.localPosition.x + rect.rect().xMin(), expected.x);
    EXPECT_FLOAT_EQ(rect.localPosition.y + rect.rect().yMin(), expected.y);
  }
}

// Inside the padding 370 × 80 is left. Centred, the row starts at 10 + (370 - 172) / 2 = 109 and
// the second child at 109 + 100 + 12 = 221; their bottoms are 15 + (80 - 40) / 2 = 35 and 15 + (80
// - 30) / 2 = 40. Fitted, the group is 10 + 172 + 20 = 202 wide.
INSTANTIATE_TEST_SUITE_P(
    Alignments, HorizontalLayoutTest,
    ::testing::Values(AlignmentCase{"UpperLeft", TextAnchor::UpperLeft, false, 400, {10, 55}, {122, 65}},
                      AlignmentCase{"MiddleCenter", TextAnchor::MiddleCenter, false, 400, {109, 35}, {221, 40}},
                      AlignmentCase{"LowerRight", TextAnchor::LowerRight, false, 400, {208, 15}, {320, 15}},
                      AlignmentCase{"FittedToTheRow", TextAnchor::MiddleCenter, true, 202, {10, 35}, {122, 40}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
