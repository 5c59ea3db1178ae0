/*
 * Checks how a coroutine comes back from a scheduler wait: with a normal end or a cancellation, on
 * which thread, in which phase and how many times. WaitAndRecord awaits one wait and adds its
 * result to `resumptions`, which the tests count after driving the scheduler's phases by hand.
 * Most tests repeat this for each kind of wait in kWaits. The last two check that asking for a
 * wait fails without a running engine or off the main thread.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/FrameScheduler.h"
#include "engine/async/Task.h"
#include "engine/runtime/RunningEngine.h"
#include "support/AsyncTestSupport.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

enum class Outcome { Completed, Canceled };

struct Resumption {
  Outcome outcome;
  bool onMainThread;
};

struct WaitCase {
  const char* name;
  std::function<SchedulerWait(CancellationToken)> wait;
};

// The table holds functions, not ready waits, because it is initialised before a scheduler is
// current, and asking for a wait at that point throws std::logic_error.
const WaitCase kWaits[] = {
    {"next frame", [](CancellationToken token) { return NextFrame(std::move(token)); }},
    {"delay", [](CancellationToken token) { return Delay(50ms, std::move(token)); }},
    {"routine wait", [](CancellationToken token) { return WaitForSeconds(0.05s, std::move(token)); }},
};

class AwaitablesTest : public SchedulerTest {
 protected:
  // Waits still running would otherwise be resumed after `resumptions` is gone.
  void TearDown() override { scheduler.Shutdown(); }

  // Takes the wait by value so that it lives in the coroutine's frame through the suspension; a
  // reference to the caller's temporary would dangle.
  Task<> WaitAndRecord(SchedulerWait wait) {
    try {
      co_await wait;
      Record(Outcome::Completed);
    } catch (const OperationCanceledError&) {
      Record(Outcome::Canceled);
    }
  }

  // Runs on whichever thread resumed the coroutine, so the stored flag tells where the resumption
  // happened.
  void Record(Outcome outcome) { resumptions.push_back({outcome, scheduler.Dispatcher().IsMainThread()}); }

  // Long enough for every wait in kWaits to be due on both clocks.
  void FramesPastEveryDueTime() {
    // The first step of 1s already passes the 50ms of the longest wait. The other two give a
    // leftover entry the chance to resume the coroutine a second time.
    for (int frame = 1; frame <= 3; ++frame) {
      Frame(scheduler.ScaledNow() + 1s, scheduler.UnscaledNow() + 1s);
    }
  }

  std::vector<Resumption> resumptions;
};

TEST_F(AwaitablesTest, AlreadyCancelledTokenThrowsWithoutSuspending) {
  for (const WaitCase& c : kWaits) {
    SCOPED_TRACE(c.name);
    resumptions.clear();
    CancellationSource source;
    source.Cancel();
    Task<> task = WaitAndRecord(c.wait(source.Token()));
    // No phase has run yet, so the cancellation came out of co_await itself. Making the wait from
    // a cancelled token does not throw, or the error would have missed the try in WaitAndRecord.
    EXPECT_TRUE(task.IsCompleted());
    ASSERT_EQ(resumptions.size(), 1u);
    EXPECT_EQ(resumptions[0].outcome, Outcome::Canceled);
  }
}

TEST_F(AwaitablesTest, CancellingWhileWaitingResumesOnceOnTheMainThreadInTheContinuationsPhase) {
  for (const bool fromAnotherThread : {false, true}) {
    for (const WaitCase& c : kWaits) {
      SCOPED_TRACE(std::string(c.name) + (fromAnotherThread ? ", cancelled on another thread" : ", cancelled here"));
      resumptions.clear();
      CancellationSource source;
      Task<> task = WaitAndRecord(c.wait(source.Token()));
      if (fromAnotherThread) {
        // Joined at once, so Cancel has returned before the checks. This case is about which
        // thread resumes the coroutine, not about a race.
        std::thread([&] { source.Cancel(); }).join();
      } else {
        source.Cancel();
      }
      EXPECT_TRUE(resumptions.empty()) << "resumed inside Cancel";
      // The timed phase runs first here, the reverse of a frame's order, so that a resumption in
      // the wrong phase shows by itself.
      scheduler.RunTimed();
      EXPECT_TRUE(resumptions.empty()) << "resumed in the timed phase";
      scheduler.RunContinuations();
      ASSERT_EQ(resumptions.size(), 1u);
      EXPECT_EQ(resumptions[0].outcome, Outcome::Canceled);
      EXPECT_TRUE(resumptions[0].onMainThread);

      FramesPastEveryDueTime();
      EXPECT_EQ(resumptions.size(), 1u) << "the wait's own entry resumed it again";
    }
  }
}

TEST_F(AwaitablesTest, CancellingAfterTheWaitEndedChangesNothing) {
  for (const WaitCase& c : kWaits) {
    SCOPED_TRACE(c.name);
    resumptions.clear();
    CancellationSource source;
    Task<> task = WaitAndRecord(c.wait(source.Token()));
    FramesPastEveryDueTime();
    source.Cancel();
    // Gives a late cancellation frames in which it could wrongly resume the finished wait.
    FramesPastEveryDueTime();
    ASSERT_EQ(resumptions.size(), 1u);
    EXPECT_EQ(resumptions[0].outcome, Outcome::Completed);
  }
}

TEST_F(AwaitablesTest, CancelRacingTheDueTimeResumesExactlyOnce) {
  for (int round = 0; round < 200; ++round) {
    resumptions.clear();
    CancellationSource source;
    Task<> task = WaitAndRecord(Delay(0ms, source.Token()));
    std::thread canceller([&] { source.Cancel(); });
    // Races with Cancel: the due delay or the cancellation may win, so the outcome is not checked,
    // only the number of resumptions and the thread.
    scheduler.RunContinuations();
    canceller.join();
    // Cancel has returned by now, so this phase picks up a resumption that was queued too late for
    // the one before.
    scheduler.RunContinuations();
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_EQ(resumptions.size(), 1u) << "round " << round;
    EXPECT_TRUE(resumptions[0].onMainThread);
  }
}

// Uses TEST without the fixture, so no scheduler is current.
TEST(AwaitablesWithoutEngineTest, WaitingWhileNoEngineRunsIsAnError) {
  EXPECT_THROW(static_cast<void>(NextFrame()), std::logic_error);
}

TEST_F(AwaitablesTest, WaitingOffTheMainThreadIsAnError) {
  bool refused = false;
  std::thread worker([&] {
    try {
      // The wait is not awaited: the error must come from the call itself. The join below makes it
      // safe to read `refused` afterwards.
      static_cast<void>(Delay(Milliseconds(10)));
    } catch (const std::logic_error&) {
      refused = true;
    }
  });
  worker.join();
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace engine
