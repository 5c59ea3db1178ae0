/*
 * Checks that an event calls its listeners in the order they were added, and that a call already
 * running works on the listeners as they stood, apart from those removed meanwhile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, CallsListenersInOrderUntilTheyAreRemoved) {
  engine::Event<int> event;
  std::vector<std::string> calls;
  const auto first = event.AddListener([&](int value) { calls.push_back("first " + std::to_string(value)); });
  event.AddListener([&](int value) { calls.push_back("second " + std::to_string(value)); });
  event.Invoke(1);
  event.RemoveListener(first);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
}

TEST(EventTest, ChangesDuringACallTakeEffectAfterIt) {
  engine::Event<> event;
  std::vector<std::string> calls;
  // The first listener captures this id by reference and reads it only during Invoke, by which
  // time the second AddListener has filled it in.
  engine::Event<>::Subscription later = 0;
  event.AddListener([&] {
    calls.push_back("adds and removes");
    event.AddListener([&] { calls.push_back("added"); });
    event.RemoveListener(later);
  });
  later = event.AddListener([&] { calls.push_back("removed before its turn"); });
  event.Invoke();
  EXPECT_EQ(calls, std::vector<std::string>{"adds and removes"});
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"adds and removes", "added"}));
}

}  // namespace
