/*
 * Checks the life of a coroutine task: when its body runs, how its value or error reaches the
 * awaiter, when its frame is freed and what happens to an error that nobody awaits. Small
 * coroutines stand for each situation, some ending at the call and some after a wait for the next
 * frame. The tests then run one frame at a time through the fixture and compare the state before
 * and after it. Shared pointers held in a frame, or to the object behind it, show through their
 * expiry when things are freed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/diagnostics/Log.h"
#include "engine/runtime/RunningEngine.h"
#include "support/AsyncTestSupport.h"

namespace engine {
namespace {

using TaskTest = SchedulerTest;

Task<> MarkBusyThenWait(bool& busy) {
  busy = true;
  co_await NextFrame();
  busy = false;
}

TEST_F(TaskTest, BodyRunsAtTheCallUntilItsFirstSuspension) {
  bool busy = false;
  Task<> task = MarkBusyThenWait(busy);
  EXPECT_TRUE(busy);
  EXPECT_FALSE(task.IsCompleted());

  Frame();
  EXPECT_FALSE(busy);
  EXPECT_TRUE(task.IsCompleted());
}

enum class LeafEnd { ReturnAtOnce, ReturnNextFrame, ThrowAtOnce, ThrowNextFrame };

// The two "AtOnce" ends skip the wait, so the task is already complete when the call returns. A
// throw does not leave the call either: it is kept in the task until somebody awaits it.
Task<int> Leaf(int value, LeafEnd end) {
  if (end == LeafEnd::ReturnNextFrame || end == LeafEnd::ThrowNextFrame) co_await NextFrame();
  if (end == LeafEnd::ThrowAtOnce || end == LeafEnd::ThrowNextFrame) throw std::runtime_error("leaf failed");
  co_return value;
}

Task<int> Doubled(int value, LeafEnd end) { co_return 2 * co_await Leaf(value, end); }

// The inner task is started by the caller, outside this try. Its error is still caught here,
// because it is thrown again at the co_await.
Task<> Describe(Task<int> inner, std::string& outcome) {
  try {
    outcome = "value " + std::to_string(co_await std::move(inner));
  } catch (const std::runtime_error& error) {
    outcome = std::string("error ") + error.what();
  }
}

TEST_F(TaskTest, ValuesAndExceptionsTravelThroughNestedAwaits) {
  struct Case {
    LeafEnd end;
    bool suspends;
    const char* outcome;
  };
  const Case cases[] = {
      {LeafEnd::ReturnAtOnce, false, "value 42"},
      {LeafEnd::ReturnNextFrame, true, "value 42"},
      {LeafEnd::ThrowAtOnce, false, "error leaf failed"},
      {LeafEnd::ThrowNextFrame, true, "error leaf failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    std::string outcome;
    // For a returning leaf, Leaf gives 21, Doubled makes it 42 and Describe writes "value 42". For
    // a throwing one, Doubled has no handler, so the error passes through it to Describe.
    Task<> task = Describe(Doubled(21, c.end), outcome);
    // A completed inner task is awaited without suspending, so the whole chain finishes at the call.
    EXPECT_EQ(task.IsCompleted(), !c.suspends);
    Frame();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(outcome, c.outcome);
  }
}

Task<> AwaitReadyMade(std::string& outcome) {
  co_await Task<>::CompletedTask();
  co_await Describe(Task<int>::FromResult(5), outcome);
}

TEST_F(TaskTest, ReadyMadeTasksAreAlreadyCompleted) {
  std::string outcome;
  // No frame is run in this test: both ready-made tasks, and the Describe around the second one,
  // must finish within this call.
  Task<> task = AwaitReadyMade(outcome);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(outcome, "value 5");
}

Task<> WaitThenRecord(std::vector<std::string>& order, std::string name) {
  co_await NextFrame();
  order.push_back(std::move(name));
}

Task<> AwaitThenRecord(std::vector<std::string>& order, Task<> inner) {
  co_await std::move(inner);
  order.push_back("awaiter");
}

TEST_F(TaskTest, AwaiterResumesRightWhenTheAwaitedTaskEnds) {
  std::vector<std::string> order;
  // "awaited" and "next waiter" wait for the same frame, in that order. The awaiter must come
  // between them, which shows that it resumes directly when its task ends and does not queue
  // behind the other waiters.
  AwaitThenRecord(order, WaitThenRecord(order, "awaited")).Forget();
  WaitThenRecord(order, "next waiter").Forget();

  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"awaited", "awaiter", "next waiter"}));
}

Task<int> HoldUntilDone(std::shared_ptr<int> held, bool suspend) {
  if (suspend) co_await NextFrame();
  // Reads `held` after the possible suspension, so the frame has to keep its parameters until the
  // body ends.
  co_return *held;
}

TEST_F(TaskTest, FrameIsFreedWithTheTaskOnceCompleteAndBySelfWhenDroppedWhileRunning) {
  // The frame holds `held`, so its expiry shows when the frame is freed.
  auto held = std::make_shared<int>(1);
  std::weak_ptr<int> frameAlive = held;
  {
    // The pointer is moved in, which leaves the frame as its only owner. The finished frame must
    // still be there inside the block, because the task holds it.
    Task<int> task = HoldUntilDone(std::move(held), false);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(frameAlive.expired());
  }
  EXPECT_TRUE(frameAlive.expired());

  // The second half destroys the task while its coroutine is suspended. The frame must survive
  // that and free itself when the next frame lets it finish.
  held = std::make_shared<int>(2);
  frameAlive = held;
  { Task<int> task = HoldUntilDone(std::move(held), true); }
  EXPECT_FALSE(frameAlive.expired());  // still suspended: something will resume it
  Frame();
  EXPECT_TRUE(frameAlive.expired());
}

// The two flags choose when it fails and with what: cancellation takes the place of the ordinary
// error.
Task<> Fail(bool suspendFirst, bool cancel) {
  if (suspendFirst) co_await NextFrame();
  if (cancel) throw OperationCanceledError();
  throw std::runtime_error("widget broke");
}

TEST_F(TaskTest, UnobservedErrorOfALetGoTaskIsLoggedExceptCancellation) {
  enum class LetGo { Forget, DropWhileRunning };
  struct Case {
    const char* name;
    LetGo letGo;
    bool suspendFirst;
    bool cancel;
    bool logged;
  };
  const Case cases[] = {
      {"forgotten, failing at once", LetGo::Forget, false, false, true},
      {"forgotten, failing later", LetGo::Forget, true, false, true},
      {"dropped while running, failing later", LetGo::DropWhileRunning, true, false, true},
      {"forgotten, cancelled at once", LetGo::Forget, false, true, false},
      {"forgotten, cancelled later", LetGo::Forget, true, true, false},
      {"dropped while running, cancelled later", LetGo::DropWhileRunning, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture in each case keeps one case's log entry out of the next one's count.
    LogCapture capture;
    {
      Task<> task = Fail(c.suspendFirst, c.cancel);
      // In the other cases nothing is called: the end of the block destroys the task while its
      // coroutine is still suspended.
      if (c.letGo == LetGo::Forget) std::move(task).Forget();
    }
    // Lets the suspended cases reach their throw; those that failed at the call have nothing left
    // to run.
    Frame();
    EXPECT_EQ(capture.Count(LogLevel::Exception), c.logged ? 1u : 0u);
    EXPECT_EQ(capture.Contains(LogLevel::Exception, "Unhandled exception in a forgotten task"), c.logged);
    EXPECT_EQ(capture.Contains(LogLevel::Exception, "widget broke"), c.logged);
  }
}

// Engine objects derive from a base that is std::enable_shared_from_this, as Derived does here.
class Base : public std::enable_shared_from_this<Base> {
 public:
  virtual ~Base() = default;
};

class FrameCounter : public Base {
 public:
  explicit FrameCounter(std::vector<int>& seen) : _seen(seen) {}

  // Touches members after each wait, yet takes no shared pointer to its own object. Whatever keeps
  // the object alive must therefore come from the task type.
  Task<> CountFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      co_await NextFrame();
      _seen.push_back(++_counted);
    }
  }

 private:
  // Refers to the test's vector, which outlives the object, so the results can be read after the
  // object is gone.
  std::vector<int>& _seen;
  int _counted = 0;
};

TEST_F(TaskTest, MemberCoroutineKeepsItsObjectAliveUntilItEnds) {
  std::vector<int> seen;
  auto counter = std::make_shared<FrameCounter>(seen);
  std::weak_ptr<FrameCounter> object = counter;
  counter->CountFrames(2).Forget();
  // Drops the test's only strong pointer while the coroutine is in its first wait. From here the
  // running coroutine alone must keep the object: it is alive after frame 1 and freed after frame
  // 2, when the loop of two ends.
  counter.reset();

  Frame();
  EXPECT_FALSE(object.expired());
  Frame();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_TRUE(object.expired());
}

}  // namespace
}  // namespace engine
