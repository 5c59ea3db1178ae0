/*
 * Drives a text field with queued taps, text, compositions and key presses, and checks what it
 * shows, announces and leaves on the clipboard. The fixture builds a small canvas; its helpers
 * queue input and then step the world, so a check made afterwards sees the result. Text reaches
 * the field only while it has the focus, which is why the tests call Focus before they type.
 * Expected positions are computed from the world's own font metrics rather than written as
 * numbers. The table at the end plays key sequences over one starting text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "support/NameOfRow.h"
#include "support/UiTestWorld.h"

namespace {

using engine::GameObject;
using engine::KeyCode;

// Counts the frames in which the application saw Escape go down, as the back key does.
class EscapeProbe : public engine::Component {
 public:
  int seen = 0;
  void Update() override {
    if (services().Get<engine::Input>().GetKeyDown(KeyCode::Escape)) ++seen;
  }
};

// A field at x 100..700, y 1000..1100 with its text, caret, selection and composition parts, and an image
// elsewhere to tap; every announced value is recorded.
class TextFieldTest : public ::testing::Test {
 public:
  void SetUp() override {
    canvas = world.AddCanvas("Canvas");
    auto fieldObject = UiTestWorld::AddBox(*canvas, "Field", 100, 1000, 600, 100);
    fieldObject->AddComponent<engine::Image>();
    auto textObject = UiTestWorld::AddBox(*fieldObject, "Text", 20, 0, 560, 100);
    auto label = textObject->AddComponent<engine::Label>();
    // Tags and wrapping are off, so the label shows the typed characters as they are on one line,
    // which the single-line widths from WidthOf rely on.
    label->richText = false;
    label->enableWordWrapping = false;
    field = fieldObject->AddComponent<engine::TextField>();
    field->textComponent = label;
    field->caret = Part(*textObject, "Caret", 4);
    field->selectionHighlight = Part(*textObject, "Selection", 0);
    field->compositionUnderline = Part(*textObject, "Underline", 0);
    // Each announcement is appended, so comparing the whole vector checks how often the field
    // spoke and in which order, not just its last value.
    field->onValueChanged.AddListener([this](const std::string& value) { values.push_back(value); });
    auto other = UiTestWorld::AddBox(*canvas, "Other", 100, 300, 600, 100);
    other->AddComponent<engine::Image>();
    probe = other->AddComponent<EscapeProbe>();
    world.Step();
  }

  // Makes a child of the text, hidden at first, so a part that Shown later reports as active was
  // switched on by the field.
  static engine::Ref<engine::RectTransform> Part(GameObject& text, const std::string& name, float width) {
    auto part = UiTestWorld::AddBox(text, name, 0, 0, width, 60);
    auto& rect = UiTestWorld::RectOf(*part);
    // Both anchors sit on the left edge at mid-height, so anchoredPosition.x counts from the start
    // of the text and can be compared directly with the width of the characters before it.
    rect.anchorMin = rect.anchorMax = {0, 0.5f};
    part->AddComponent<engine::Image>();
    part->SetActive(false);
    // shared_from_this gives a pointer to a base class that shares ownership with the existing
    // one; the static cast is valid because the reference already is a RectTransform.
    return std::static_pointer_cast<engine::RectTransform>(rect.shared_from_this());
  }

  void Focus() { world.Tap(400, 1050); }
  void Type(const std::string& text) {
    world.input().QueueText(text);
    world.Step();
  }
  // Presses and releases `key`, with Shift or Control held around it.
  void Press(KeyCode key, bool shift = false, bool control = false) {
    // The modifier goes down before the key and comes up after it, so the key's press and release
    // both fall within the hold. Everything is queued before the first of the frames runs.
    if (shift) world.input().QueueKey(KeyCode::Shift, true);
    if (control) world.input().QueueKey(KeyCode::Control, true);
    world.input().QueueKey(key, true);
    world.input().QueueKey(key, false);
    if (shift) world.input().QueueKey(KeyCode::Shift, false);
    if (control) world.input().QueueKey(KeyCode::Control, false);
    world.StepFrames(4);
  }
  engine::Clipboard& clipboard() { return world.engine().Service<engine::Clipboard>(); }
  float WidthOf(const std::string& text) {
    // Measures neither bold nor italic, at the label's own size, to match the text as the label
    // draws it.
    return world.ui().fontMetrics().Width(text, false, false, field->textComponent->fontSize);
  }
  bool Shown(const engine::Ref<engine::RectTransform>& part) { return part->gameObject().activeSelf(); }

  UiTestWorld world;
  std::shared_ptr<GameObject> canvas;
  std::shared_ptr<engine::TextField> field;
  std::shared_ptr<EscapeProbe> probe;
  std::vector<std::string> values;
};

TEST_F(TextFieldTest, ATapGivesTheFocusTheTypingAndTheSystemsTextInputOverTheField) {
  Type("lost");
  EXPECT_EQ(field->text(), "") << "typing before the field has the focus goes nowhere";
  EXPECT_EQ(world.input().textInputArea(), std::nullopt);

  Focus();
  Type("sky");

  EXPECT_EQ(field->text(), "sky");
  // Three letters queued as one text make one announcement, not one for each letter.
  EXPECT_EQ(values, std::vector<std::string>{"sky"});
  EXPECT_EQ(world.input().textInputArea(), UiTestWorld::RectOf(field->gameObject()).worldRect());
  EXPECT_TRUE(Shown(field->caret));
  EXPECT_FLOAT_EQ(field->caret->anchoredPosition().x, WidthOf("sky"));
}

TEST_F(TextFieldTest, ATapElsewhereOrReturnTakesTheFocusAndTheTextInputAway) {
  Focus();
  // The middle of the other box, whose x range is the field's own but which lies 600 units lower.
  world.Tap(400, 350);
  Type("x");
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(Shown(field->caret));
  EXPECT_EQ(world.input().textInputArea(), std::nullopt);

  Focus();
  Press(KeyCode::Return);
  Type("y");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(world.input().textInputArea(), std::nullopt);
}

TEST_F(TextFieldTest, EscapeEmptiesTheFieldAndOnlyAnEmptyOneLetsItGoOn) {
  Focus();
  Type("sky");
  Press(KeyCode::Escape);
  EXPECT_EQ(field->text(), "");
  // Emptying is announced like an edit, with the empty string. The second Escape below finds
  // nothing to empty, so it is the first one the probe sees.
  EXPECT_EQ(values, (std::vector<std::string>{"sky", ""}));
  EXPECT_EQ(probe->seen, 0) << "the Escape that emptied the field reached the back key";

  Press(KeyCode::Escape);
  EXPECT_EQ(probe->seen, 1);
}

TEST_F(TextFieldTest, ACompositionShowsUnderlinedAtTheCaretAndCountsOnlyOnceCommitted) {
  Focus();
  Type("a");
  world.input().QueueComposition("ka");
  world.Step();

  // The label shows the unfinished "ka" after the committed "a", while text() and the
  // announcements still hold only the "a".
  EXPECT_EQ(field->textComponent->text, "aka");
  EXPECT_EQ(field->text(), "a");
  EXPECT_EQ(values, std::vector<std::string>{"a"});
  EXPECT_TRUE(Shown(field->compositionUnderline));
  EXPECT_FLOAT_EQ(field->compositionUnderline->anchoredPosition().x, WidthOf("a"));
  // A difference of two measured starts of the text, not the width of "ka" alone: widths in a real
  // font need not add up, and the underline has to end where the caret stands.
  EXPECT_FLOAT_EQ(field->compositionUnderline->sizeDelta.x, WidthOf("aka") - WidthOf("a"));
  EXPECT_FLOAT_EQ(field->caret->anchoredPosition().x, WidthOf("aka")) << "the caret follows the composition";

  // Committed text takes the place of the composition without a separate event to end it: "ka" is
  // gone and only the new character follows the "a".
  Type("か");
  EXPECT_EQ(field->text(), "aか");
  EXPECT_EQ(values, (std::vector<std::string>{"a", "aか"}));
  EXPECT_FALSE(Shown(field->compositionUnderline));
}

TEST_F(TextFieldTest, ASelectionIsHighlightedOverItsText) {
  Focus();
  Type("abcd");
  // The caret goes from 4 to 3, which fixes one end of the selection; the two shifted presses move
  // the other end to 1. That selects "bc", so the highlight starts after "a" and ends after "abc".
  Press(KeyCode::LeftArrow);
  Press(KeyCode::LeftArrow, true);
  Press(KeyCode::LeftArrow, true);

  EXPECT_TRUE(Shown(field->selectionHighlight));
  EXPECT_FLOAT_EQ(field->selectionHighlight->anchoredPosition().x, WidthOf("a"));
  EXPECT_FLOAT_EQ(field->selectionHighlight->sizeDelta.x, WidthOf("abc") - WidthOf("a"));
}

TEST_F(TextFieldTest, ATextLongerThanTheFieldSlidesToKeepTheCaretInsideAndBack) {
  auto& text = UiTestWorld::RectOf(field->textComponent->gameObject());
  const float home = text.anchoredPosition().x;
  const float visible = text.rect().width;
  const std::string longText(80, 'w');
  // Without this the expected slide, text width minus visible width, would be negative and the
  // checks below would mean nothing.
  ASSERT_GT(WidthOf(longText), visible);
  Focus();
  Type(longText);
  EXPECT_FLOAT_EQ(home - text.anchoredPosition().x, WidthOf(longText) - visible) << "the caret at the right edge";
  Press(KeyCode::Backspace);
  // Dropping the first character instead of the last gives the same 79 letters, as they are all
  // alike. The slide must shrink by the deleted letter's width, or a gap would open at the right
  // edge.
  EXPECT_FLOAT_EQ(home - text.anchoredPosition().x, WidthOf(longText.substr(1)) - visible)
      << "no blank room after the text";

  Press(KeyCode::Home);
  EXPECT_FLOAT_EQ(text.anchoredPosition().x, home);
  // End slides the text away again. Without it the text would already be at home from the check
  // above, and the last one would pass even if emptying moved nothing.
  Press(KeyCode::End);
  Press(KeyCode::A, false, true);
  Press(KeyCode::Backspace);
  EXPECT_FLOAT_EQ(text.anchoredPosition().x, home) << "an emptied field shows from its start";
}

// Keys pressed over "hello" with the caret at its end; `clipboard` before and after.
struct KeyRow {
  const char* name;
  std::vector<std::vector<KeyCode>> keys;  // each: the key, then Shift and/or Control held with it
  std::string clipboardBefore;
  std::string text;
  std::string clipboardAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the bytes of the struct.
void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TextFieldKeys : public TextFieldTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(TextFieldKeys, EditTheTextAndTheClipboard) {
  const KeyRow& row = GetParam();
  // Set in each row, even to an empty text, so the clipboard compared at the end has a known
  // start.
  clipboard().SetText(row.clipboardBefore);
  Focus();
  Type("hello");
  for (const auto& press : row.keys) {
    const auto held = [&](KeyCode modifier) {
      // Starts at 1 because entry 0 is the key itself; the rest are the modifiers, in any order.
      for (std::size_t i = 1; i < press.size(); ++i)
        if (press[i] == modifier) return true;
      return false;
    };
    Press(press[0], held(KeyCode::Shift), held(KeyCode::Control));
  }
  EXPECT_EQ(field->text(), row.text);
  EXPECT_EQ(clipboard().Text(), row.clipboardAfter);
}

// Some rows traced: after LeftArrow the caret is at 4, so shifted Home selects "hell" and Delete
// leaves "o". Pasting " sky\nhigh" turns the line feed into a space in the field, while the
// clipboard keeps it. The A key without Control neither selects nor types, since characters come
// through QueueText, so Backspace takes just the "o". Copying with nothing selected must leave
// "old" in place rather than empty the clipboard.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextFieldKeys,
    ::testing::Values(
        KeyRow{"BackspaceDeletesBeforeTheCaret", {{KeyCode::Backspace}}, "", "hell", ""},
        KeyRow{"DeleteDeletesAfterTheCaret", {{KeyCode::Home}, {KeyCode::Delete}}, "", "ello", ""},
        KeyRow{"ShiftedArrowsSelectWhatBackspaceDeletes",
               {{KeyCode::LeftArrow, KeyCode::Shift}, {KeyCode::LeftArrow, KeyCode::Shift}, {KeyCode::Backspace}},
               "",
               "hel",
               ""},
        KeyRow{"ShiftedHomeSelectsToTheStart",
               {{KeyCode::LeftArrow}, {KeyCode::Home, KeyCode::Shift}, {KeyCode::Delete}},
               "",
               "o",
               ""},
        KeyRow{"ControlAThenBackspaceEmpties", {{KeyCode::A, KeyCode::Control}, {KeyCode::Backspace}}, "", "", ""},
        KeyRow{"ALetterWithoutControlIsNoShortcut", {{KeyCode::A}, {KeyCode::Backspace}}, "", "hell", ""},
        KeyRow{"ControlVPastesTheClipboardOnOneLine",
               {{KeyCode::V, KeyCode::Control}},
               " sky\nhigh",
               "hello sky high",
               " sky\nhigh"},
        KeyRow{"ControlCCopiesTheSelection",
               {{KeyCode::LeftArrow, KeyCode::Shift},
                {KeyCode::LeftArrow, KeyCode::Shift},
                {KeyCode::C, KeyCode::Control}},
               "old",
               "hello",
               "lo"},
        KeyRow{"ControlXCutsTheSelection",
               {{KeyCode::Home, KeyCode::Shift}, {KeyCode::X, KeyCode::Control}},
               "old",
               "",
               "hello"},
        KeyRow{"ControlCWithoutASelectionKeepsTheClipboard", {{KeyCode::C, KeyCode::Control}}, "old", "hello", "old"}),
    NameOfRow());

}  // namespace
