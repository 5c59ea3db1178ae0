// What a script line plays, and how a line that cannot be played is refused: with its file and line number.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "Script.h"

namespace {

// Checks how ParseScript reads key lines and how it refuses faulty ones. One table feeds it a
// single key line per name and looks at the key in the resulting action; the other feeds it
// scripts with one fault each and compares the beginning of the ScriptError. A last test checks
// the end of the unknown-key message, which the table leaves open.
struct KeyRow {
  const char* name;
  const char* written;
  engine::KeyCode key;
};

void PrintTo(const KeyRow& row, std::ostream* stream) { *stream << row.name; }

class ScriptKeyTest : public ::testing::TestWithParam<KeyRow> {};

TEST_P(ScriptKeyTest, AKeyNameOrItsAliasPressesItsKey) {
  const KeyRow& row = GetParam();
  // For the row "Esc" the script is the one line "1.5 key Esc", and the action must hold the key
  // code Escape.
  const Script script = ParseScript(std::string("1.5 key ") + row.written + "\n", "keys.script");

  // Stops the test here if the count is wrong, since the next line reads the first element.
  ASSERT_EQ(script.actions.size(), 1u);
  // get_if gives null when the action is of another kind, so a wrong kind fails the test instead
  // of throwing.
  const auto* key = std::get_if<ScriptAction::Key>(&script.actions[0].what);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->key, row.key);
}

// Aliases stand beside full names: Enter and Return must give the same code, as must Down and
// DownArrow. The digit is written bare, 7 for Alpha7.
INSTANTIATE_TEST_SUITE_P(Names, ScriptKeyTest,
                         ::testing::Values(KeyRow{"Return", "Return", engine::KeyCode::Return},
                                           KeyRow{"Enter", "Enter", engine::KeyCode::Return},
                                           KeyRow{"Escape", "Escape", engine::KeyCode::Escape},
                                           KeyRow{"Esc", "Esc", engine::KeyCode::Escape},
                                           KeyRow{"DownArrow", "DownArrow", engine::KeyCode::DownArrow},
                                           KeyRow{"Down", "Down", engine::KeyCode::DownArrow},
                                           KeyRow{"Up", "Up", engine::KeyCode::UpArrow},
                                           KeyRow{"Left", "Left", engine::KeyCode::LeftArrow},
                                           KeyRow{"Right", "Right", engine::KeyCode::RightArrow},
                                           KeyRow{"Digit", "7", engine::KeyCode::Alpha7},
                                           KeyRow{"Letter", "W", engine::KeyCode::W}),
                         [](const auto& row) { return std::string(row.param.name); });

struct RefusedRow {
  const char* name;
  const char* script;
  // A beginning is enough because the list of key names that follows is long; the part given still
  // fixes the file, the line and the faulty word or point.
  const char* message;  // how the error begins
};

void PrintTo(const RefusedRow& row, std::ostream* stream) { *stream << row.name; }

class ScriptRefusedTest : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(ScriptRefusedTest, NamesTheFileAndLineOfTheFault) {
  const RefusedRow& row = GetParam();
  try {
    ParseScript(row.script, "tour.script");
    // Reached only when ParseScript did not throw; without it a fault that is accepted would pass
    // unnoticed.
    ADD_FAILURE() << "read without an error";
  } catch (const ScriptError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with(row.message)) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScriptRefusedTest,
    ::testing::Values(
        RefusedRow{"UnknownKey", "1 key Return\n# a comment\n2 key Entr\n",
                   "tour.script:3: unknown key 'Entr' (one of Escape, Return, Space, "},
        RefusedRow{"KeyNameInTheWrongCase", "1 key enter\n", "tour.script:1: unknown key 'enter' (one of "},
        RefusedRow{"TapRightOfTheCanvas", "1 tap 540 960\n2 tap 1081 960\n",
                   "tour.script:2: the point (1081, 960) is off the 1080 x 1920 canvas: X goes from 0 to 1080, Y from "
                   "0 to 1920"},
        RefusedRow{"TapAboveTheCanvas", "1 tap 540 -1\n",
                   "tour.script:1: the point (540, -1) is off the 1080 x 1920 canvas: X goes from 0 to 1080, Y from "
                   "0 to 1920"},
        RefusedRow{"DragEndingBelowTheCanvas", "1 tap 0 0\n2 tap 1080 1920\n3 drag 540 1500 540 2000 0.4\n",
                   "tour.script:3: the point (540, 2000) is off the 1080 x 1920 canvas: X goes from 0 to 1080, Y "
                   "from 0 to 1920"},
        RefusedRow{"DragStartingLeftOfTheCanvas", "1 drag -40 800 200 800 0.4\n",
                   "tour.script:1: the point (-40, 800) is off the 1080 x 1920 canvas: X goes from 0 to 1080, Y "
                   "from 0 to 1920"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ScriptRefusedTest, AnUnknownKeyIsToldTheOtherNamesTooAsTheReadmeListsThem) {
  try {
    ParseScript("1 key PgDn\n", "tour.script");
    ADD_FAILURE() << "read without an error";
  } catch (const ScriptError& error) {
    // Compares the end of the message, closing bracket included, so an alias added to or dropped
    // from this list fails the test.
    EXPECT_TRUE(std::string(error.what()).ends_with("; or Enter, Esc, Left, Right, Up, Down, 0 to 9)")) << error.what();
  }
}

}  // namespace
