#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PhaseHooks.h"
#include "support/TestWorld.h"

namespace {

using Calls = std::vector<std::string>;

TEST(PhaseHookTest, AHookRunsInItsPhaseUntilItsHandleGoes) {
  TestWorld world;
  Calls calls;
  std::optional<engine::PhaseHook> first =
      world.engine().AddPhaseHook(engine::FramePhase::Physics, [&] { calls.push_back("first"); });
  const auto second = world.engine().AddPhaseHook(engine::FramePhase::Physics, [&] { calls.push_back("second"); });
  world.Step();
  EXPECT_EQ(calls, (Calls{"first", "second"}));

  first.reset();
  calls.clear();
  world.StepFrames(2);
  EXPECT_EQ(calls, (Calls{"second", "second"}));
}

// Inside a running phase a hook may take out itself and the hooks after it, and add one, which waits for
// the next frame; a moved handle keeps its hook.
TEST(PhaseHookTest, HooksTakenOutOrAddedWhileThePhaseRunsTakeEffectAtOnceOrNextFrame) {
  TestWorld world;
  engine::Engine& engine = world.engine();
  Calls calls;
  engine::PhaseHook self;
  engine::PhaseHook later;
  engine::PhaseHook added;
  self = engine.AddPhaseHook(engine::FramePhase::Render, [&] {
    calls.push_back("self");
    self.Reset();
    later.Reset();
    added = engine.AddPhaseHook(engine::FramePhase::Render, [&] { calls.push_back("added"); });
  });
  later = engine.AddPhaseHook(engine::FramePhase::Render, [&] { calls.push_back("later"); });
  world.Step();
  EXPECT_EQ(calls, (Calls{"self"}));
  world.Step();
  EXPECT_EQ(calls, (Calls{"self", "added"}));

  engine::PhaseHook moved = std::move(added);
  world.Step();
  EXPECT_EQ(calls, (Calls{"self", "added", "added"}));
}

// The engine lets go of its hooks' functions when it goes, and a handle left over lets go of nothing.
TEST(PhaseHookTest, AHandleThatOutlivesItsEngineLetsGoQuietly) {
  const auto captured = std::make_shared<int>(0);
  engine::PhaseHook survivor;
  {
    TestWorld world;
    survivor = world.engine().AddPhaseHook(engine::FramePhase::SampleInput, [captured] {});
  }
  EXPECT_EQ(captured.use_count(), 1);
  survivor.Reset();
}

}  // namespace
