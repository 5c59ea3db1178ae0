/*
 * Checks how a label's text is split into styled runs, measured, wrapped, fitted to its box and
 * cut with an ellipsis. Tests set the label's fields, bring the fit about with ForceMeshUpdate or
 * a frame, and read the result back from fontSize. The fit is stored in that same field, so a test
 * that tries other sizes overwrites it and has to keep the fitted value first. The bundled font
 * measures in all but the refit tests, which count calls on approximate metrics.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"
#include "support/NameOfRow.h"
#include "support/TestWorld.h"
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
  // The inner tag adds to the outer one: C is bold from the enclosing tag and italic from its own.
  EXPECT_TRUE(runs[2].look.bold && runs[2].look.italic);
  EXPECT_EQ(runs[3].text, "D");
  EXPECT_FALSE(runs[3].look.bold);
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_EQ(runs[3].look.color, (Color{1, 0, 0, 128.0f / 255}));
  EXPECT_EQ(runs[4].text, "E");
  // A percentage is taken of the default size: half of 40.
  EXPECT_FLOAT_EQ(runs[4].look.size, 20);
  // The line break becomes a line feed inside the run, and the unknown tag stays as typed; neither
  // starts a run of its own.
  EXPECT_EQ(runs[5].text, "\nF <x>");
  EXPECT_FLOAT_EQ(runs[5].look.size, 40);
  // With the last argument false, tags are not read at all and the text comes back as one piece.
  EXPECT_EQ(engine::ParseRichText("<b>raw</b>", defaults, false).front().text, "<b>raw</b>");
}

// Labels measured with the bundled font.
class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto canvas = world.AddCanvas("Canvas");
    // The checks below repeat this 400 × 100 box as plain numbers in FitsIn, so change them
    // together.
    auto object = UiTestWorld::AddBox(*canvas, "Label", 0, 0, 400, 100);
    label = object->AddComponent<engine::Label>();
  }

  UiTestWorld world{ADDON_SOURCE_CONTENT_DIR, 1080, 1920, UiTestWorld::Fonts::Bundled};
  std::shared_ptr<engine::Label> label;
};

// One face serves every size: a text measures the same at a size whatever was measured before it, and wider
// at a larger size.
TEST_F(LabelTest, EachSizeMeasuresAsItsOwnWhateverSizeCameBefore) {
  auto& fonts = world.fonts();
  // The sizes climb and come back, so 40 and 18 are measured a second time after 72. The widths
  // must be equal to the bit: a size left over in the shared face would show here.
  const std::vector<float> sizes{18, 40, 72, 40, 18};
  for (const bool bold : {false, true}) {
    std::vector<float> widths;
    for (const float size : sizes) widths.push_back(fonts.Width("Installing", bold, false, size));
    EXPECT_LT(widths[0], widths[1]) << "bold " << bold;
    EXPECT_LT(widths[1], widths[2]) << "bold " << bold;
    EXPECT_EQ(widths[3], widths[1]) << "bold " << bold;
    EXPECT_EQ(widths[4], widths[0]) << "bold " << bold;
    EXPECT_LT(fonts.LineHeight(bold, false, 18), fonts.LineHeight(bold, false, 72)) << "bold " << bold;
  }
}

TEST_F(LabelTest, WrappingBreaksAtSpacesAndLineFeedsAlwaysBreak) {
  label->fontSize = 40;
  label->SetText("one two three four five six seven");
  const auto wrapped = label->Layout();
  EXPECT_GT(wrapped.lines.size(), 1u);
  // The hundredth on top of the box's 400 allows for rounding when widths are added up.
  for (const auto& line : wrapped.lines) EXPECT_LE(line.width, 400.01f);

  label->enableWordWrapping = false;
  EXPECT_EQ(label->Layout().lines.size(), 1u);
  // Wrapping is still off here, so the second line can come from the line feed alone.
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
  // Fits at once, without waiting for a frame.
  label->ForceMeshUpdate();
  const float fitted = label->fontSize;
  EXPECT_GT(fitted, 10);
  EXPECT_LT(fitted, 200);
  EXPECT_TRUE(label->Layout().FitsIn(400, 100));
  // Layout takes fontSize as it stands, even with auto-sizing on, so writing the field is enough
  // to try another size.
  label->fontSize = fitted + 1;
  EXPECT_FALSE(label->Layout().FitsIn(400, 100));  // the largest that fits, not just one that fits
  // Puts back the fitted size, which the trial above replaced and the next checks rely on.
  label->fontSize = fitted;

  // Switched off, the fitted size stays while text and rectangle change.
  label->enableAutoSizing = false;
  label->SetText("A");
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(label->fontSize, fitted);

  // Switched on again, the next layout pass refits to the new text.
  label->enableAutoSizing = true;
  world.Step();
  // A single letter has far more room than the headline the old size was fitted to.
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
  // The smallest size may be the answer without fitting; a larger one has to fit.
  EXPECT_TRUE(label->Layout().FitsIn(400, 100) || label->fontSize == engine::Label::kSmallestFontSize);
}

// Each row defeats a plain search in its own way. At 1e30 a float no longer changes when 1 is
// added, and infinity has no end to step to. The negative range lies wholly below the drawable
// sizes, and comparisons with NaN are false, so it can slip through a clamp.
INSTANTIATE_TEST_SUITE_P(Rows, LabelFitBoundsTable,
                         ::testing::Values(FitBounds{"HugeMaximum", 18, 1e30f},
                                           FitBounds{"InfiniteMaximum", 18, INFINITY},
                                           FitBounds{"NegativeRange", -5e30f, -1}, FitBounds{"NotANumber", NAN, 40}),
                         [](const auto& row) { return std::string(row.param.name); });

// Counts what is measured, with the approximate metrics: fitting a label measures its text, keeping it does not.
class CountingMetrics : public engine::FontMetrics {
 public:
  // Only widths are counted. The other two metrics pass straight on, so asking for a line height
  // does not look like a refit.
  float Width(std::string_view utf8, bool bold, bool italic, float size) override {
    ++measured;
    return _approximate.Width(utf8, bold, italic, size);
  }
  float Ascent(bool bold, bool italic, float size) override { return _approximate.Ascent(bold, italic, size); }
  float LineHeight(bool bold, bool italic, float size) override { return _approximate.LineHeight(bold, italic, size); }
  int measured = 0;

 private:
  engine::ApproximateMetrics _approximate;
};

struct RefitRow {
  const char* name;
  std::function<void(engine::Label&, engine::RectTransform&)> change;
  bool refits;
};

void PrintTo(const RefitRow& row, std::ostream* stream) { *stream << row.name; }

class LabelRefits : public ::testing::TestWithParam<RefitRow> {};

// A fitted size is kept, frame after frame, until something that decides it changes.
TEST_P(LabelRefits, OnlyWhenWhatDecidesTheSizeChanges) {
  const RefitRow& row = GetParam();
  TestWorld world;
  // The UI system gets a plain pointer to these metrics, so they have to live for as long as
  // frames are stepped.
  CountingMetrics metrics;
  world.engine().AddService(
      std::make_unique<engine::UiSystem>(world.engine().scene(), world.engine().phaseHooks(), &metrics));
  auto canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  world.engine().scene().Adopt(canvas, nullptr);
  auto object = UiTestWorld::AddBox(*canvas, "Label", 0, 0, 400, 100);
  auto label = object->AddComponent<engine::Label>();
  label->enableAutoSizing = true;
  label->SetText("A headline that needs fitting");
  world.StepFrames(2);
  // Without this, the rows that expect no refit would also pass if nothing were ever measured.
  ASSERT_GT(metrics.measured, 0) << "the first frame fits";

  const int before = metrics.measured;
  row.change(*label, UiTestWorld::RectOf(*object));
  world.StepFrames(3);
  // Only whether anything was measured matters, not how often, as the number of sizes tried is up
  // to the search.
  EXPECT_EQ(metrics.measured > before, row.refits);
  const int after = metrics.measured;
  world.StepFrames(2);
  EXPECT_EQ(metrics.measured, after) << "fitted once for the change, then kept";
}

// Text, box size, bounds, weight and wrapping decide the fitted size; position and colour do not.
// Setting the same text again counts as no change.
INSTANTIATE_TEST_SUITE_P(
    Rows, LabelRefits,
    ::testing::Values(
        RefitRow{"NothingChanged", [](engine::Label&, engine::RectTransform&) {}, false},
        RefitRow{"TextChanged", [](engine::Label& l, engine::RectTransform&) { l.SetText("Shorter"); }, true},
        RefitRow{"SameTextSetAgain",
                 [](engine::Label& l, engine::RectTransform&) { l.SetText("A headline that needs fitting"); }, false},
        RefitRow{"Widened",
                 [](engine::Label&, engine::RectTransform& r) {
                   r.sizeDelta = {500, 100};
                 },
                 true},
        RefitRow{"MadeShorter",
                 [](engine::Label&, engine::RectTransform& r) {
                   r.sizeDelta = {400, 60};
                 },
                 true},
        RefitRow{"Moved",
                 [](engine::Label&, engine::RectTransform& r) {
                   r.SetAnchoredPosition({30, 40});
                 },
                 false},
        RefitRow{"Recoloured",
                 [](engine::Label& l, engine::RectTransform&) {
                   l.color = {1, 0, 0, 1};
                 },
                 false},
        RefitRow{"LargestSizeLowered", [](engine::Label& l, engine::RectTransform&) { l.fontSizeMax = 20; }, true},
        RefitRow{"MadeBold", [](engine::Label& l, engine::RectTransform&) { l.bold = true; }, true},
        RefitRow{"WrappingSwitchedOff", [](engine::Label& l, engine::RectTransform&) { l.enableWordWrapping = false; },
                 true}),
    NameOfRow{});

struct FitRow {
  const char* name;
  std::string text;
  float width;
  float height;
  bool wrap;
};

void PrintTo(const FitRow& row, std::ostream* stream) { *stream << row.name; }

// Takes the font and the label from LabelTest and the row from the parameter, so each row starts
// with a fresh world.
class FittedSizes : public LabelTest, public ::testing::WithParamInterface<FitRow> {};

// With the bundled font, the size fitted is the largest whole size between the bounds that fits, and the
// smallest when none does.
TEST_P(FittedSizes, AreTheLargestThatFit) {
  const FitRow& row = GetParam();
  auto& rect = UiTestWorld::RectOf(label->gameObject());
  // Set before the frame is stepped, so the fit already sees the row's own box and not the
  // fixture's.
  rect.sizeDelta = {row.width, row.height};
  label->fontSizeMin = 18;
  label->fontSizeMax = 72;
  label->enableWordWrapping = row.wrap;
  label->enableAutoSizing = true;
  label->SetText(row.text);
  world.Step();
  // Kept before fitsAt runs, which writes its trial sizes into the same field.
  const float fitted = label->fontSize;
  const auto fitsAt = [&](float size) {
    label->fontSize = size;
    return label->Layout().FitsIn(row.width, row.height);
  };
  // Two checks pin the result: the size fits, and the next whole size does not. The bounds are the
  // exceptions: 18 may stay although the text overflows, as in NothingFits, and 72 has no larger
  // size to compare with.
  EXPECT_TRUE(fitted == 18 || fitsAt(fitted)) << "fitted " << fitted;
  EXPECT_TRUE(fitted == 72 || !fitsAt(fitted + 1)) << "fitted " << fitted << ", yet a size larger fits";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FittedSizes,
    ::testing::Values(FitRow{"OneWordWide", "Installer", 780, 200, true},
                      FitRow{"OneWordNarrow", "Installer", 120, 200, true},
                      FitRow{"Ellipsis", "Installing\u2026", 960, 160, true},
                      FitRow{"Wrapped", "Downloading the add-on may take a little while, please wait", 600, 200, true},
                      FitRow{"NotWrapped", "Downloading the add-on may take a little while", 600, 200, false},
                      FitRow{"BoldMarkup", "<b>Open</b> the add-on", 500, 120, true},
                      FitRow{"Cyrillic", "\u0423\u0441\u0442\u0430\u043d\u043e\u0432\u043a\u0430", 500, 150, true},
                      FitRow{"TwoLines", "Add-on\nCatalog", 400, 300, true},
                      FitRow{"NothingFits", "A text far too long for such a small box at any size allowed", 100, 30,
                             true},
                      FitRow{"Empty", "", 300, 100, true}),
    NameOfRow{});

// One text and the settings it is drawn with; cut says whether the ellipsis is expected.
struct EllipsisRow {
  const char* name;
  std::string text;
  bool autoSizing;  // from 20 to 40; without, the size stays 30
  bool wrap;
  bool cut;
};
void PrintTo(const EllipsisRow& row, std::ostream* out) { *out << row.name; }

class LabelEllipsisTable : public LabelTest, public ::testing::WithParamInterface<EllipsisRow> {
 protected:
  // Joins the runs that are drawn, ellipsis included, whereas the label's text field keeps the
  // whole text.
  std::string Drawn() const {
    std::string drawn;
    for (const auto& run : label->Runs()) drawn += run.text;
    return drawn;
  }
};

// The 400 × 100 box: a text that fits is drawn whole; one that does not, even at the smallest size, is drawn cut
// after the most characters that fit with the ellipsis, the text itself left as it was.
TEST_P(LabelEllipsisTable, CutsOnlyWhatDoesNotFitAfterTheMostCharactersThatDo) {
  const EllipsisRow& row = GetParam();
  label->ellipsis = true;
  label->enableAutoSizing = row.autoSizing;
  label->fontSizeMin = 20;
  label->fontSizeMax = 40;
  // Counts only where auto-sizing is off; otherwise the fit replaces it with a size from 20 to 40.
  label->fontSize = 30;
  label->enableWordWrapping = row.wrap;
  label->SetText(row.text);
  label->ForceMeshUpdate();
  // The box and the layout are both taken as drawn, so the check uses the measure the cut was made
  // by.
  const engine::Rect box = label->DrawnBox();
  EXPECT_EQ(label->text, row.text);
  EXPECT_TRUE(label->LayoutAsDrawn().FitsIn(box.width, box.height));
  if (!row.autoSizing) {
    EXPECT_EQ(label->fontSize, 30);
  }
  const std::string drawn = Drawn();
  if (!row.cut) {
    EXPECT_EQ(drawn, row.text);
    return;
  }
  if (row.autoSizing) {
    // The order matters: the text is shrunk to the minimum first and cut only if it still
    // overflows there.
    EXPECT_EQ(label->fontSize, 20) << "shrunk as far as it goes first";
  }
  const std::string ellipsis = "\u2026";
  ASSERT_TRUE(drawn.ends_with(ellipsis)) << drawn;
  const std::string kept = drawn.substr(0, drawn.size() - ellipsis.size());
  // Guards the call of back() below, which is undefined on an empty string.
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(row.text.starts_with(kept)) << kept;
  // Spaces before the cut are dropped, so the ellipsis follows a letter or a mark directly.
  EXPECT_NE(kept.back(), ' ');
  // One more word's worth of characters, up to the next that is not a space, would not fit.
  std::size_t next = kept.size();
  while (next < row.text.size() && row.text[next] == ' ') ++next;
  // Moves on by one whole UTF-8 character: past its first byte, then past the continuation bytes,
  // whose top two bits are 10. A Latin letter moves it by one byte, a Cyrillic one by two.
  do ++next;
  while (next < row.text.size() && (static_cast<unsigned char>(row.text[next]) & 0xC0) == 0x80);
  // Both are switched off so that the longer candidate is laid out as written, at the size the
  // label already has, and neither shrunk nor cut again.
  label->ellipsis = false;
  label->enableAutoSizing = false;
  label->SetText(row.text.substr(0, next) + ellipsis);
  EXPECT_FALSE(label->LayoutAsDrawn().FitsIn(box.width, box.height));
}

// Has to overflow the 400 × 100 box even at size 20, or the rows that expect a cut would fail.
const std::string kLongText =
    "Waterproof, resoleable and broken in after a single weekend; every pair is stitched by hand, checked twice and "
    "sent with a spare set of laces, a tin of wax and a map of the trails we walked in them ourselves.";
// Its letters take two bytes each in UTF-8, so a cut counted in bytes could split one in half.
const std::string kLongCyrillic =
    "Непромокаемые, с заменяемой подошвой и разношенные за одни выходные; каждая пара прошита вручную, проверена "
    "дважды и отправлена с запасными шнурками, банкой воска и картой наших троп.";

// The long texts run both with and without wrapping, since the cut falls at the end of the last
// line that fits in one case and of the only line in the other.
INSTANTIATE_TEST_SUITE_P(Texts, LabelEllipsisTable,
                         ::testing::Values(EllipsisRow{"ShortTextIsDrawnWhole", "Loose-leaf tea", true, true, false},
                                           EllipsisRow{"LongTextShrinksThenIsCut", kLongText, true, true, true},
                                           EllipsisRow{"OneLineIsCut", kLongText, true, false, true},
                                           EllipsisRow{"CyrillicIsCutBetweenLetters", kLongCyrillic, true, false, true},
                                           EllipsisRow{"WrappedCyrillicIsCut", kLongCyrillic, true, true, true},
                                           EllipsisRow{"AFixedSizeStays", kLongText, false, true, true}),
                         NameOfRow{});

// Drawn on a screen smaller than the reference, a word that fits its label in canvas units may not at the whole
// pixel size it is drawn at: the fit is judged as drawn, so a one-line label never breaks its word.
TEST(LabelDrawnFitTest, AFitOnASmallScreenHoldsAsDrawn) {
  // 400 × 711 has nearly the shape of the 1080 × 1920 used elsewhere at about 0.37 of its size, so
  // rounding to whole pixels weighs far more on a small font.
  UiTestWorld world{ADDON_SOURCE_CONTENT_DIR, 400, 711, UiTestWorld::Fonts::Bundled};
  auto canvas = world.AddCanvas("Canvas");
  for (const float width : {80.f, 98.f, 118.f}) {
    SCOPED_TRACE(width);
    auto label = UiTestWorld::AddBox(*canvas, "Badge", 0, 0, width, 36)->AddComponent<engine::Label>();
    label->bold = true;
    // With wrapping off and no line feed in the text, a second line could only come from a broken
    // word.
    label->enableWordWrapping = false;
    label->enableAutoSizing = true;
    label->fontSizeMin = 13;
    label->fontSizeMax = 26;
    label->SetText("Реклама");
    world.Step();
    // Box and layout are again those of the drawing; in canvas units a fit could pass here and
    // still overflow on the screen.
    const engine::Rect box = label->DrawnBox();
    const auto drawn = label->LayoutAsDrawn();
    EXPECT_TRUE(drawn.FitsIn(box.width, box.height)) << drawn.width << " in " << box.width;
    EXPECT_EQ(drawn.lines.size(), 1u);
  }
}

}  // namespace
