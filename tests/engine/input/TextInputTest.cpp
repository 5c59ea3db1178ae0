/*
 * Checks how queued typing, composition and key events become the edits and key states of a frame.
 * Events are queued first and show only after Sample, which also drops the edits of the frame
 * before. Most tests turn the edits into short strings, so that one comparison covers their kind,
 * content, modifiers and order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TextEdit;

// An edit as "typed:<text>", "composed:<text>" or "key:<name>" with "+shift" and "+control" when held.
std::vector<std::string> Described(const std::vector<TextEdit>& edits) {
  std::vector<std::string> described;
  for (const TextEdit& edit : edits) {
    switch (edit.kind) {
      case TextEdit::Kind::Typed:
        described.push_back("typed:" + edit.text);
        break;
      case TextEdit::Kind::Composed:
        described.push_back("composed:" + edit.text);
        break;
      case TextEdit::Kind::Key:
        // The key's numeric value is the index into the members table, so the table has to list
        // the keys in value order from zero.
        described.push_back(std::string("key:") +
                            engine::EnumTraits<KeyCode>::members[static_cast<std::size_t>(edit.key)].first +
                            (edit.shift ? "+shift" : "") + (edit.control ? "+control" : ""));
        break;
    }
  }
  return described;
}

TEST(TextInputTest, TypingComposingAndKeysReachTheFrameInTheOrderTheyHappenedWithTheModifiersThenHeld) {
  Input input;
  input.QueueText("a");
  input.QueueKey(KeyCode::Shift, true);
  input.QueueKey(KeyCode::LeftArrow, true);
  input.QueueComposition("k");
  input.QueueText("か");
  input.Sample();
  // Shift's own press already reads as shifted, so the modifiers are those held once the change
  // has been applied, not before it.
  EXPECT_EQ(Described(input.textEdits()),
            (std::vector<std::string>{"typed:a", "key:Shift+shift", "key:LeftArrow+shift", "composed:k", "typed:か"}));

  input.Sample();
  EXPECT_TRUE(input.textEdits().empty()) << "a frame's typing is that frame's only";
}

TEST(TextInputTest, TypingThatFollowsASecondChangeOfAKeyWaitsForTheFrameOfThatChange) {
  Input input;
  input.QueueKey(KeyCode::Backspace, true);
  input.QueueKey(KeyCode::Backspace, false);
  // The press takes the first frame and the release has to wait for the second. Text queued after
  // the release waits with it, which keeps the order of events across frames.
  input.QueueText("b");
  input.Sample();
  EXPECT_EQ(Described(input.textEdits()), std::vector<std::string>{"key:Backspace"});
  input.Sample();
  EXPECT_EQ(Described(input.textEdits()), std::vector<std::string>{"typed:b"});
}

TEST(TextInputTest, AHeldKeysRepeatsAreMoreOfItForTypingButNoNewPress) {
  Input input;
  input.QueueKey(KeyCode::Backspace, true);
  input.Sample();
  // Both repeats land in the same frame as two edits; unlike a second change of a key, a repeat
  // does not wait for a later frame.
  input.QueueKeyRepeat(KeyCode::Backspace);
  input.QueueKeyRepeat(KeyCode::Backspace);
  input.QueueKeyRepeat(KeyCode::Delete);  // not held: a repeat left over from before
  input.Sample();
  EXPECT_EQ(Described(input.textEdits()), (std::vector<std::string>{"key:Backspace", "key:Backspace"}));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Backspace));
  EXPECT_TRUE(input.GetKey(KeyCode::Backspace));
}

TEST(TextInputTest, AUsedKeyIsNotSeenGoingDownWhileOthersStillAre) {
  Input input;
  input.QueueKey(KeyCode::Escape, true);
  input.QueueKey(KeyCode::Space, true);
  input.Sample();
  // Comes after Sample because the press it hides belongs to the frame just sampled.
  input.UseKeyDown(KeyCode::Escape);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
}

TEST(TextInputTest, ASystemViewOverTheApplicationTakesTheTyping) {
  Input input;
  input.SetHeldBySystemView(true);
  input.QueueText("a");
  input.QueueKey(KeyCode::Backspace, true);
  input.Sample();
  EXPECT_TRUE(input.textEdits().empty());
}

}  // namespace
