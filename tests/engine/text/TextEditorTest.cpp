/*
 * Replays short scripts of editing steps on a fresh TextEditor and compares the state they end in.
 * A row lists its steps, Apply turns them one by one into editor calls, and the test then checks
 * the text, the text with the open composition, the caret and both ends of the selection.
 * Positions are byte offsets into UTF-8, while moves and deletions go by whole visible characters.
 * Only the final state is checked, so a row has to be traced from its first step to see why its
 * numbers hold.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/TextEditor.h"
#include "support/NameOfRow.h"

namespace {

using engine::TextEditor;
using Move = TextEditor::Move;

// One thing done to the editor; `text` for typing, composing and pasting.
struct Step {
  enum Kind {
    Type,
    // Replaces the composition so far instead of adding to it: "k" and then "ka" at caret 1 of
    // "ab" shows "akab", while the text stays "ab".
    Compose,
    // Newlines and tabs become spaces and other control characters vanish, so "one\ntwo\tthree"
    // followed by two control bytes ends as 13 bytes on one line.
    Paste,
    Left,
    Right,
    Home,
    End,
    SelectLeft,
    SelectRight,
    SelectHome,
    SelectEnd,
    All,
    Back,
    Del,
    Clear
  };
  // Not explicit, and with a default text, so that a row can write {Step::Left} as well as
  // {Step::Type, "ab"}.
  Step(Kind stepKind, std::string stepText = {}) : kind(stepKind), text(std::move(stepText)) {}
  Kind kind;
  std::string text;
};

// Every case returns, so no step falls through into the next. The flag passed to MoveCaret says
// whether the move extends the selection (true) or gives it up (false).
void Apply(TextEditor& editor, const Step& step) {
  switch (step.kind) {
    case Step::Type:
      // Typing replaces a selection and ends an open composition. With "ka" open at caret 1 of
      // "ab", typing the three bytes of "か" gives "aかb" and caret 4.
      return editor.Type(step.text);
    case Step::Compose:
      // Opening a composition over a selection deletes the selected text at once, so "abc" fully
      // selected leaves an empty text that shows only "x".
      return editor.Compose(step.text);
    case Step::Paste:
      return editor.Paste(step.text);
    case Step::Left:
      // With a selection, a plain move goes to its edge and no further: with bytes 2 to 3 of
      // "abcd" selected, Left ends at 2 and not at 1.
      return editor.MoveCaret(Move::Left, false);
    case Step::Right:
      return editor.MoveCaret(Move::Right, false);
    case Step::Home:
      return editor.MoveCaret(Move::Home, false);
    case Step::End:
      return editor.MoveCaret(Move::End, false);
    case Step::SelectLeft:
      return editor.MoveCaret(Move::Left, true);
    case Step::SelectRight:
      // Only the caret moves, and the anchor stays where the selection began. In "abcd" with the
      // anchor at 2, one step left and two right put the caret at 3 and select 2 to 3.
      return editor.MoveCaret(Move::Right, true);
    case Step::SelectHome:
      return editor.MoveCaret(Move::Home, true);
    case Step::SelectEnd:
      return editor.MoveCaret(Move::End, true);
    case Step::All:
      return editor.SelectAll();
    case Step::Back:
      // Removes the selection if there is one, otherwise the whole character before the caret; at
      // the start it does nothing. While a composition is open it has no effect, just like moving
      // and selecting all.
      return editor.Backspace();
    case Step::Del:
      return editor.Delete();
    case Step::Clear:
      return editor.Clear();
  }
}

struct Row {
  const char* name;
  std::vector<Step> steps;
  std::string text;
  std::string shown;  // with the composition
  // Counted in bytes and without the composition. In "привет" a letter takes two bytes: two moves
  // left from 12 give 8, and Backspace over "в" gives 6.
  std::size_t caret;
  // Start never exceeds end in these rows, whichever way the selection was made. Without a
  // selection both equal the caret.
  std::size_t selectionStart;
  std::size_t selectionEnd;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// "é" written as e and a combining acute accent; a thumbs-up with a medium skin tone (two code points, eight
// bytes); a family joined by zero-width joiners (five code points, eighteen bytes); the Russian flag (two
// regional indicators).
const std::string kDecomposedE = "e\xCC\x81";
// Two code points of four bytes each, which one Delete must take together; taking one alone would
// leave half of the emoji behind.
const std::string kThumbsUp = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
const std::string kFamily = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
// Two such flags in a row are four indicators and 16 bytes. Backspace must take the last pair and
// leave 8 bytes, so the indicators have to be paired correctly.
const std::string kFlag = "\xF0\x9F\x87\xB7\xF0\x9F\x87\xBA";

class EditingTable : public ::testing::TestWithParam<Row> {};

TEST_P(EditingTable, EndsWithTheTextCaretAndSelection) {
  const Row& row = GetParam();
  TextEditor editor;
  for (const Step& step : row.steps) Apply(editor, step);
  EXPECT_EQ(editor.text(), row.text);
  EXPECT_EQ(editor.Shown(), row.shown);
  EXPECT_EQ(editor.caret(), row.caret);
  EXPECT_EQ(editor.selectionStart(), row.selectionStart);
  EXPECT_EQ(editor.selectionEnd(), row.selectionEnd);
}

// Invalid input is repaired on the way in: the byte FF becomes the three bytes of U+FFFD, so "a"
// and FF put the caret at 4. In the row with "hello world", five shifted moves select bytes 6 to
// 11, and the five typed letters bring the caret back to 11.
INSTANTIATE_TEST_SUITE_P(
    Sequences, EditingTable,
    ::testing::Values(
        Row{"TypingAppendsAtTheCaret", {{Step::Type, "ab"}, {Step::Left}, {Step::Type, "x"}}, "axb", "axb", 2, 2, 2},
        Row{"BackspaceTakesADecomposedAccentWithItsLetter",
            {{Step::Type, "caf" + kDecomposedE}, {Step::Back}},
            "caf",
            "caf",
            3,
            3,
            3},
        Row{"LeftStepsOverADecomposedAccentWhole",
            {{Step::Type, "x" + kDecomposedE}, {Step::Left}, {Step::Type, "|"}},
            "x|" + kDecomposedE,
            "x|" + kDecomposedE,
            2,
            2,
            2},
        Row{"DeleteTakesAnEmojiWithItsSkinTone",
            {{Step::Type, "a" + kThumbsUp + "b"}, {Step::Home}, {Step::Right}, {Step::Del}},
            "ab",
            "ab",
            1,
            1,
            1},
        Row{"BackspaceTakesAJoinedFamilyWhole", {{Step::Type, "a" + kFamily}, {Step::Back}}, "a", "a", 1, 1, 1},
        Row{"BackspaceTakesAFlagsPairOfIndicators", {{Step::Type, kFlag + kFlag}, {Step::Back}}, kFlag, kFlag, 8, 8, 8},
        Row{"CyrillicMovesAndDeletesByLetter",
            {{Step::Type, "привет"}, {Step::Left}, {Step::Left}, {Step::Back}},
            "приет",
            "приет",
            6,
            6,
            6},
        Row{"ShiftedMovesSelectAndTypingReplacesTheSelection",
            {{Step::Type, "hello world"},
             {Step::SelectLeft},
             {Step::SelectLeft},
             {Step::SelectLeft},
             {Step::SelectLeft},
             {Step::SelectLeft},
             {Step::Type, "there"}},
            "hello there",
            "hello there",
            11,
            11,
            11},
        Row{"ASelectionKeepsItsAnchorWhenTheCaretCrossesIt",
            {{Step::Type, "abcd"},
             {Step::Left},
             {Step::Left},
             {Step::SelectLeft},
             {Step::SelectRight},
             {Step::SelectRight}},
            "abcd",
            "abcd",
            3,
            2,
            3},
        Row{"RightCollapsesASelectionToItsEnd",
            {{Step::Type, "abcd"}, {Step::SelectHome}, {Step::SelectRight}, {Step::Right}},
            "abcd",
            "abcd",
            4,
            4,
            4},
        Row{"LeftCollapsesASelectionToItsStart",
            {{Step::Type, "abcd"}, {Step::Left}, {Step::SelectLeft}, {Step::Left}},
            "abcd",
            "abcd",
            2,
            2,
            2},
        Row{"BackspaceDeletesTheSelectionOnly",
            {{Step::Type, "abcd"}, {Step::Left}, {Step::SelectHome}, {Step::Back}},
            "d",
            "d",
            0,
            0,
            0},
        Row{"SelectAllThenDeleteEmpties", {{Step::Type, "abc"}, {Step::All}, {Step::Del}}, "", "", 0, 0, 0},
        Row{"SelectEndFromTheStartSelectsAll",
            {{Step::Type, "ab"}, {Step::Home}, {Step::SelectEnd}},
            "ab",
            "ab",
            2,
            0,
            2},
        Row{"BackspaceAtTheStartAndDeleteAtTheEndChangeNothing",
            {{Step::Type, "ab"}, {Step::Del}, {Step::Home}, {Step::Back}},
            "ab",
            "ab",
            0,
            0,
            0},
        Row{"ACompositionShowsAtTheCaretButIsNoText",
            {{Step::Type, "ab"}, {Step::Left}, {Step::Compose, "k"}, {Step::Compose, "ka"}},
            "ab",
            "akab",
            1,
            1,
            1},
        Row{"ACommittedCompositionIsTyped",
            {{Step::Type, "ab"}, {Step::Left}, {Step::Compose, "ka"}, {Step::Type, "か"}},
            "aかb",
            "aかb",
            4,
            4,
            4},
        Row{"ACompositionOpeningOverASelectionReplacesIt",
            {{Step::Type, "abc"}, {Step::All}, {Step::Compose, "x"}},
            "",
            "x",
            0,
            0,
            0},
        Row{"AClosedEmptyCompositionLeavesNothing",
            {{Step::Type, "ab"}, {Step::Compose, "n"}, {Step::Compose, ""}},
            "ab",
            "ab",
            2,
            2,
            2},
        Row{"MovesAndDeletesWaitWhileComposing",
            {{Step::Type, "ab"}, {Step::Compose, "n"}, {Step::Back}, {Step::Left}, {Step::All}},
            "ab",
            "abn",
            2,
            2,
            2},
        Row{"PasteIsOneLineWithoutControlCharacters",
            {{Step::Paste, "one\ntwo\tthree\x01\x7F"}},
            "one two three",
            "one two three",
            13,
            13,
            13},
        Row{"InvalidBytesBecomeReplacementCharacters",
            {{Step::Type, "a\xFF"}},
            "a\xEF\xBF\xBD",
            "a\xEF\xBF\xBD",
            4,
            4,
            4},
        Row{"ClearEmptiesTextAndComposition",
            {{Step::Type, "abc"}, {Step::Compose, "d"}, {Step::Clear}},
            "",
            "",
            0,
            0,
            0}),
    NameOfRow());

}  // namespace
