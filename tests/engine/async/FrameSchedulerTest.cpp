/*
 * Checks the order in which the frame scheduler runs its work and which clock each kind of wait
 * follows. Small coroutines await a wait and then write to a list or a flag, and the tests move
 * the clocks and run the phases to see when that happens. Most tests use a bare scheduler from the
 * fixture and call single phases where the order inside a frame matters. The shutdown test builds
 * a whole engine instead, because there the engine's destruction is what ends the waits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/FrameScheduler.h"
#include "engine/async/Task.h"
#include "engine/diagnostics/Log.h"
#include "engine/runtime/RunningEngine.h"
#include "support/AsyncTestSupport.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Order = std::vector<std::string>;

using FrameSchedulerTest = SchedulerTest;

// Takes `frame` by reference to read the test's loop counter at the moment of resumption, not its
// value at the call.
Task<> RecordEachFrame(std::vector<int>& frames, const int& frame, int count) {
  for (int i = 0; i < count; ++i) {
    co_await NextFrame();
    frames.push_back(frame);
  }
}

TEST_F(FrameSchedulerTest, NextFrameWaitersAddedDuringContinuationsRunInTheNextFrame) {
  std::vector<int> frames;
  int frame = 0;
  RecordEachFrame(frames, frame, 3).Forget();
  // A wait asked for during a phase must move to the next frame: running it in the same one would
  // give 1, 1, 1. The fourth frame shows that nothing comes after the three waits.
  for (frame = 1; frame <= 4; ++frame) Frame();
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

Task<> Record(Order& order, SchedulerWait wait, std::string name) {
  co_await wait;
  order.push_back(std::move(name));
}

TEST_F(FrameSchedulerTest, ContinuationsRunNextFrameWaitersThenDueDelaysThenPostedActions) {
  // Registered in the reverse of the expected order, so the result cannot come from registration
  // order alone.
  Order order;
  scheduler.Dispatcher().Post([&] { order.push_back("posted"); });
  Record(order, Delay(0ms), "delay").Forget();
  Record(order, NextFrame(), "next frame").Forget();

  scheduler.RunContinuations();
  EXPECT_EQ(order, (Order{"next frame", "delay", "posted"}));
}

TEST_F(FrameSchedulerTest, DueDelaysRunByDueTimeThenRegistration) {
  Order order;
  Record(order, Delay(30ms), "30 first").Forget();
  Record(order, Delay(10ms), "10 first").Forget();
  Record(order, Delay(30ms), "30 second").Forget();
  Record(order, Delay(10ms), "10 second").Forget();
  Record(order, Delay(60ms), "not due").Forget();

  // Delays follow the unscaled clock, so at 50ms the two of 10ms and the two of 30ms are due and
  // the one of 60ms is not. The scaled clock stays at 0.
  Frame(0s, 50ms);
  EXPECT_EQ(order, (Order{"10 first", "10 second", "30 first", "30 second"}));
}

Task<> SetWhenDone(SchedulerWait wait, bool& done) {
  co_await wait;
  done = true;
}

TEST_F(FrameSchedulerTest, EachWaitFollowsItsOwnClock) {
  struct Case {
    const char* name;
    std::function<void(bool&)> start;
    bool scaledMoves;
    bool unscaledMoves;
    bool ends;
  };
  const auto delay = [](bool& ended) { SetWhenDone(Delay(100ms), ended).Forget(); };
  const auto routineWait = [](bool& ended) { SetWhenDone(WaitForSeconds(0.1s), ended).Forget(); };
  // Scheduled directly on the scheduler, with no coroutine, to show that a bare timer follows the
  // same clock as a routine wait.
  const auto timer = [this](bool& ended) { scheduler.ScheduleScaled(0.1s, [&ended] { ended = true; }); };
  const Case cases[] = {
      {"delay, only scaled time moves", delay, true, false, false},
      {"delay, only unscaled time moves", delay, false, true, true},
      {"routine wait, only unscaled time moves", routineWait, false, true, false},
      {"routine wait, only scaled time moves", routineWait, true, false, true},
      {"timer, only unscaled time moves", timer, false, true, false},
      {"timer, only scaled time moves", timer, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one scheduler whose clocks keep their readings, so the steps are counted
    // from where the last case stopped.
    const Seconds scaledStart = scheduler.ScaledNow();
    const Seconds unscaledStart = scheduler.UnscaledNow();
    bool ended = false;
    c.start(ended);
    // For the moving clock these steps are before, at and far past the 0.1s that each case waits.
    // The clock that stands still must not end a wait even when the other has moved by 10s.
    for (const Seconds step : {0.05s, 0.1s, 10.0s}) {
      Frame(scaledStart + (c.scaledMoves ? step : 0s), unscaledStart + (c.unscaledMoves ? step : 0s));
    }
    EXPECT_EQ(ended, c.ends);
    scheduler.Shutdown();  // frees what still waits before the next case
  }
}

Task<> CountTwoDelays(Milliseconds delay, int& delaysEnded) {
  co_await Delay(delay);
  ++delaysEnded;
  co_await Delay(delay);  // asked for inside the continuations phase: waits for the next one
  ++delaysEnded;
}

TEST_F(FrameSchedulerTest, DelayOfZeroOrLessResumesInTheNextContinuationsPhaseNotAtOnce) {
  for (const Milliseconds delay : {0ms, -5ms}) {
    SCOPED_TRACE(delay.count());
    // Counts the delays that ended, one for each phase. If the second delay were served in the
    // phase that asked for it, the first RunContinuations would already give 2.
    int phasesSeen = 0;
    Task<> task = CountTwoDelays(delay, phasesSeen);
    EXPECT_EQ(phasesSeen, 0);
    scheduler.RunTimed();
    EXPECT_EQ(phasesSeen, 0);
    scheduler.RunContinuations();
    EXPECT_EQ(phasesSeen, 1);
    scheduler.RunContinuations();
    EXPECT_EQ(phasesSeen, 2);
    EXPECT_TRUE(task.IsCompleted());
  }
}

TEST_F(FrameSchedulerTest, RoutineWaitResumesInTheTimedPhase) {
  bool ended = false;
  Task<> task = SetWhenDone(WaitForSeconds(0.1s), ended);
  // Both clocks pass the due time before either phase runs, so only the choice of phase can hold
  // the wait back.
  scheduler.BeginFrame(1s, 1s);
  scheduler.RunContinuations();
  EXPECT_FALSE(ended);
  scheduler.RunTimed();
  EXPECT_TRUE(ended);
}

TEST_F(FrameSchedulerTest, TimersRunByDueTimeThenRegistrationAndTimersAddedWhileRunningWait) {
  Order order;
  // Declared ahead because the 0.1s timer captures it by reference. It is filled in further down,
  // before a timer runs.
  TimerHandle cancelledByEarlierTimer;
  scheduler.ScheduleScaled(0.2s, [&] { order.push_back("0.2 first"); });
  scheduler.ScheduleScaled(0.1s, [&] {
    order.push_back("0.1");
    // At 0.3s the timer being cancelled is due in this same pass, so the scheduler must notice a
    // cancellation made while it is running timers.
    scheduler.Cancel(cancelledByEarlierTimer);
    scheduler.ScheduleScaled(0s, [&] { order.push_back("added while running"); });
  });
  cancelledByEarlierTimer = scheduler.ScheduleScaled(0.2s, [&] { order.push_back("cancelled"); });
  scheduler.ScheduleScaled(0.2s, [&] { order.push_back("0.2 last"); });
  const TimerHandle cancelledBefore = scheduler.ScheduleScaled(0.1s, [&] { order.push_back("cancelled before"); });
  scheduler.Cancel(cancelledBefore);

  scheduler.BeginFrame(0.3s, 0s);
  scheduler.RunTimed();
  EXPECT_EQ(order, (Order{"0.1", "0.2 first", "0.2 last"}));
  // The clock has not moved since the last pass: the added timer was due at once and was held back
  // just because it was added during that pass.
  scheduler.RunTimed();
  EXPECT_EQ(order, (Order{"0.1", "0.2 first", "0.2 last", "added while running"}));
}

TEST_F(FrameSchedulerTest, ThrowingTimerIsLoggedAndTheOthersStillRun) {
  LogCapture capture;
  int ran = 0;
  scheduler.ScheduleScaled(0s, [&] { ++ran; });
  // Stands between the two counting timers, so a count of 2 proves that the one after the error
  // ran as well.
  scheduler.ScheduleScaled(0s, [] { throw std::runtime_error("timer broke"); });
  scheduler.ScheduleScaled(0s, [&] { ++ran; });
  scheduler.RunTimed();
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(capture.Count(LogLevel::Exception), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "timer broke"));
}

// Each holds `held` in its frame, so the frame's end shows as the pointer's expiry.
Task<> WaitOn(std::shared_ptr<int> /*held*/, SchedulerWait wait) { co_await wait; }

Task<> AwaitOther(std::shared_ptr<int> /*held*/, Task<> other) { co_await std::move(other); }

Task<> WaitAgainWhileUnwinding(std::shared_ptr<int> /*held*/, int& unwindWaits) {
  // The language does not allow co_await inside a catch handler, so this flag carries the
  // cancellation out of it.
  bool canceled = false;
  try {
    co_await Delay(1000ms);
  } catch (const OperationCanceledError&) {
    canceled = true;
  }
  if (canceled) {
    // Counted before the wait, so the test can tell that the clean-up step was reached while the
    // scheduler was shutting down.
    ++unwindWaits;
    co_await NextFrame();  // a clean-up step that waits once more
  }
}

TEST(FrameSchedulerShutdownTest, ShutdownEndsEveryWaitingCoroutineQuietly) {
  LogCapture capture;
  auto held = std::make_shared<int>(0);
  // The coroutines and the timer share one int, so a single frame left behind is enough to keep
  // this from expiring.
  std::weak_ptr<int> anyFrameAlive = held;
  int unwindWaits = 0;
  bool timerRan = false;
  std::optional<Task<>> keptTask;
  {
    TempDir folder;
    Engine engine(SchedulerTestPaths(folder), 1);  // shuts its scheduler down as it goes
    FrameScheduler& scheduler = engine.scheduler();
    WaitOn(held, NextFrame()).Forget();
    WaitOn(held, Delay(1000ms)).Forget();
    WaitOn(held, WaitForSeconds(1000s)).Forget();
    CancellationSource source;
    WaitOn(held, Delay(1000ms, source.Token())).Forget();
    // Cancelled, and its entry already came due: only the dispatcher's hand-off still holds it.
    CancellationSource cancelled;
    WaitOn(held, WaitForSeconds(0s, cancelled.Token())).Forget();
    cancelled.Cancel();
    scheduler.RunTimed();
    // Shutdown ends the inner wait, and the cancellation then has to travel through the awaited
    // task to end the outer coroutine too.
    AwaitOther(held, WaitOn(held, NextFrame())).Forget();
    WaitAgainWhileUnwinding(held, unwindWaits).Forget();
    // Kept in a variable outside the block, so this task outlives the engine and can still be
    // asked whether it completed.
    keptTask = WaitOn(held, NextFrame());
    // The closure holds `held` too, so the expiry check also covers timers that were still pending
    // at shutdown.
    scheduler.ScheduleScaled(1000s, [&timerRan, held] { timerRan = true; });
    // Drops the test's own reference; from here on just the frames and the timer's closure keep
    // the int alive.
    held.reset();
  }
  EXPECT_EQ(unwindWaits, 1);
  EXPECT_TRUE(keptTask->IsCompleted());
  // A completed coroutine's frame lives as long as its task, so the kept task has to go before the
  // expiry check.
  keptTask.reset();
  EXPECT_TRUE(anyFrameAlive.expired());
  EXPECT_FALSE(timerRan);
  // Cancellation in a forgotten task is not logged, so ending all these waits must leave no entry.
  EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
}  // namespace engine
