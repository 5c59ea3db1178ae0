#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "support/UiTestWorld.h"

namespace {

using engine::Color;
using engine::TextLook;

TEST(RichTextTest, TagsSplitTheTextIntoRunsAndUnknownMarkupStaysText) {
  TextLook defaults;
  defaults.size = 40;
  const auto runs =
      engine::ParseRichText("A<b>B<i>C</i></b><color=#FF000080>D</color><size=50%>E</size><br>F <x>", defaults);
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0].text, "A");
  EXPECT_TRUE(runs[1].look.bold);
  EXPECT_FALSE(runs[1].look.italic);
  EXPECT_EQ(runs[1].text, "B");
  EXPECT_TRUE(runs[2].look.bold && runs[2].look.italic);
  EXPECT_EQ(runs[3].text, "D");
  EXPECT_FALSE(runs[3].look.bold);
  EXPECT_EQ(runs[3].look.color, (Color{1, 0, 0, 128.0f / 255}));
  EXPECT_EQ(runs[4].text, "E");
  EXPECT_FLOAT_EQ(runs[4].look.size, 20);
  EXPECT_EQ(runs[5].text, "\nF <x>");
  EXPECT_FLOAT_EQ(runs[5].look.size, 40);
  EXPECT_EQ(engine::ParseRichText("<b>raw</b>", defaults, false).front().text, "<b>raw</b>");
}

// Labels measured with the bundled font.
class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto canvas = world.AddCanvas("Canvas");
    auto object = UiTestWorld::AddBox(*canvas, "Label", 0, 0, 400, 100);
    label = object->AddComponent<engine::Label>();
  }

  UiTestWorld world{ADDON_SOURCE_CONTENT_DIR, 1080, 1920, UiTestWorld::Fonts::Bundled};
  std::shared_ptr<engine::Label> label;
};

TEST_F(LabelTest, WrappingBreaksAtSpacesAndLineFeedsAlwaysBreak) {
  label->fontSize = 40;
  label->SetText("one two three four five six seven");
  const auto wrapped = label->Layout();
  EXPECT_GT(wrapped.lines.size(), 1u);
  for (const auto& line : wrapped.lines) EXPECT_LE(line.width, 400.01f);

  label->enableWordWrapping = false;
  EXPECT_EQ(label->Layout().lines.size(), 1u);
  label->SetText("Привет\nмир");  // Cyrillic is measured by the bundled font, not skipped
  const auto lines = label->Layout().lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GT(lines[0].width, lines[1].width);
  EXPECT_GT(lines[1].width, 40.0f);
}

TEST_F(LabelTest, AutoSizingFitsTheLargestSizeThatFitsAndKeepsItWhenSwitchedOff) {
  label->fontSizeMin = 10;
  label->fontSizeMax = 200;
  label->enableAutoSizing = true;
  label->SetText("A headline that needs fitting");
  label->ForceMeshUpdate();
  const float fitted = label->fontSize;
  EXPECT_GT(fitted, 10);
  EXPECT_LT(fitted, 200);
  EXPECT_TRUE(label->Layout().FitsIn(400, 100));
  label->fontSize = fitted + 1;
  EXPECT_FALSE(label->Layout().FitsIn(400, 100));  // the largest that fits, not just one that fits
  label->fontSize = fitted;

  // Switched off, the fitted size stays while text and rectangle change.
  label->enableAutoSizing = false;
  label->SetText("A");
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(label->fontSize, fitted);

  // Switched on again, the next layout pass refits to the new text.
  label->enableAutoSizing = true;
  world.Step();
  EXPECT_GT(label->fontSize, fitted);
}

TEST_F(LabelTest, AutoSizingFallsBackToTheMinimumWhenNothingFits) {
  label->fontSizeMin = 30;
  label->fontSizeMax = 60;
  label->enableAutoSizing = true;
  label->SetText("This text is far too long to fit into such a small box at any of the allowed sizes at all");
  label->ForceMeshUpdate();
  EXPECT_FLOAT_EQ(label->fontSize, 30);
}

// Bounds set from code, which no load-time check sees: the search keeps to whole sizes the font is drawn at.
struct FitBounds {
  const char* name;
  float minimum;
  float maximum;
};

void PrintTo(const FitBounds& bounds, std::ostream* stream) { *stream << bounds.name; }

class LabelFitBoundsTable : public LabelTest, public ::testing::WithParamInterface<FitBounds> {};

TEST_P(LabelFitBoundsTable, AutoSizingEndsWithADrawableSizeWhateverTheBounds) {
  label->fontSizeMin = GetParam().minimum;
  label->fontSizeMax = GetParam().maximum;
  label->enableAutoSizing = true;
  label->SetText("Fits");
  label->ForceMeshUpdate();
  EXPECT_GE(label->fontSize, engine::Label::kSmallestFontSize);
  EXPECT_LE(label->fontSize, engine::Label::kLargestFontSize);
  EXPECT_TRUE(label->Layout().FitsIn(400, 100) || label->fontSize == engine::Label::kSmallestFontSize);
}

INSTANTIATE_TEST_SUITE_P(Rows, LabelFitBoundsTable,
                         ::testing::Values(FitBounds{"HugeMaximum", 18, 1e30f},
                                           FitBounds{"InfiniteMaximum", 18, INFINITY},
                                           FitBounds{"NegativeRange", -5e30f, -1}, FitBounds{"NotANumber", NAN, 40}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
