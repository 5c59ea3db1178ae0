/*
 * Pins down the order of work inside one engine frame. Probes, phase hooks, a coroutine, a posted
 * action, a timer and a tween each write an entry to a shared call log, and the tests compare that
 * log after single steps. Emptying the log before a step keeps setup entries out of the
 * comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/runtime/RunningEngine.h"
#include "support/CoreTestSupport.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

using Calls = std::vector<std::string>;
using Callback = Probe::Callback;

// The entry is taken by value, so the suspended coroutine owns it; a reference could dangle by the
// time the next frame resumes it.
engine::Task<> WriteAfterNextFrame(std::string entry) {
  co_await engine::NextFrame();
  CallLog::Write(std::move(entry));
}

TEST(FrameOrderTest, EveryPhaseRunsInItsPlaceWithinOneFrame) {
  CallLog calls;
  TestWorld world;
  engine::Engine& engine = world.engine();
  auto ticker = MakeObject("Ticker", nullptr, {"Ticker"});
  auto doomed = MakeObject("Doomed", nullptr, {"Doomed"});
  engine.LoadScene({ticker, doomed});
  // Lets the first two objects start now, so that in the measured frame Start is logged for the
  // late one alone.
  world.Step();
  const auto input = engine.AddPhaseHook(engine::FramePhase::SampleInput, [] { CallLog::Write("input"); });
  const auto pointer = engine.AddPhaseHook(engine::FramePhase::DispatchPointer, [] { CallLog::Write("pointer"); });
  const auto physics = engine.AddPhaseHook(engine::FramePhase::Physics, [] { CallLog::Write("physics"); });
  const auto render = engine.AddPhaseHook(engine::FramePhase::Render, [] { CallLog::Write("render"); });

  // Between two frames, one piece of work for every phase of the next frame.
  engine.scene().Adopt(MakeObject("Late", nullptr, {"Late"}), nullptr);
  WriteAfterNextFrame("continuation").Forget();
  // Joining makes sure the action has been posted from the other thread before the frame runs.
  std::thread([&] { engine.scheduler().Dispatcher().Post([] { CallLog::Write("main-thread action"); }); }).join();
  ticker->GetComponent<Probe>()->Invoke([] { CallLog::Write("timed"); }, engine::Seconds(0));
  engine.tweens().MoveLocal(ticker->transform(), {1, 2, 0}, engine::Seconds(0))->OnComplete([] {
    CallLog::Write("tween");
  });
  // Takes effect late in the next frame: the object gets no further Update, and its OnDestroy
  // comes after physics and before rendering.
  engine::Destroy(doomed);
  calls.Take();

  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"input", "pointer", "Late.Start", "Ticker.Update", "Late.Update", "continuation",
                                 "main-thread action", "timed", "tween", "physics", "Doomed.OnDestroy", "render"}));
}

// A wait begun in a frame's start or update phase must not end in that same frame's continuations.
TEST(FrameOrderTest, NextFrameAwaitedByACallbackResumesAfterTheNextFramesUpdates) {
  for (const Callback callback : {Callback::Start, Callback::Update}) {
    SCOPED_TRACE(callback == Callback::Start ? "awaited in Start" : "awaited in Update");
    CallLog calls;
    TestWorld world;
    auto object = MakeObject("Waiter", nullptr);
    bool begun = false;
    AddProbe(*object, "W")->When(callback, [&](Probe&) {
      // The exchange lets the wait begin on the first call only; otherwise Update would begin a
      // new one in every frame.
      if (!std::exchange(begun, true)) WriteAfterNextFrame("resumed").Forget();
    });
    world.engine().scene().Adopt(object, nullptr);
    calls.Take();

    world.Step();
    EXPECT_EQ(calls.Take(), (Calls{"W.Start", "W.Update"}));
    // The wait began in the first frame, so it ends here, after this frame's updates.
    world.Step();
    EXPECT_EQ(calls.Take(), (Calls{"W.Update", "resumed"}));
  }
}

// The engine samples input itself, whatever the scene holds: a scene without UI gets keys, and what a
// device queues in the input phase's hooks is seen in that very frame.
TEST(FrameOrderTest, InputIsSampledAfterTheInputPhasesHooksWithoutAnyUi) {
  CallLog calls;
  TestWorld world;
  auto object = MakeObject("Reader", nullptr);
  AddProbe(*object, "R")->When(Callback::Update, [](Probe& probe) {
    if (probe.engine().input().GetKeyDown(engine::KeyCode::Escape)) CallLog::Write("escape down");
  });
  world.engine().scene().Adopt(object, nullptr);
  bool pressNow = false;
  const auto device = world.engine().AddPhaseHook(engine::FramePhase::SampleInput, [&] {
    // Clears the request as it reads it, so the key is queued in a single frame.
    if (!std::exchange(pressNow, false)) return;
    world.input().QueueKey(engine::KeyCode::Escape, true);
    // Press and release arrive in the same frame, and the press must still be seen.
    world.input().QueueKey(engine::KeyCode::Escape, false);
  });
  world.Step();
  calls.Take();

  pressNow = true;
  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"R.Update", "escape down"}));
  // A key counts as going down for one frame, so the entry does not appear again.
  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"R.Update"}));
}

}  // namespace
}  // namespace core_test
