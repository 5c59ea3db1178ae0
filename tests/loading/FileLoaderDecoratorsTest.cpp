/*
 * Checks two wrappers around a file loader: one repeats a load until it gives Success or Cancel,
 * pausing longer between attempts, and one tells listeners when a load starts and ends. A scripted
 * loader underneath plays back fixed results and notes the virtual time at which its loads begin,
 * so long pauses are measured without real waiting. Loads begin inside the call to Load and go on
 * as the test steps the world frame by frame. Where a test watches a load from outside, the result
 * or error lands in an Outcome that it polls.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/async/CancellationToken.h"
#include "engine/runtime/RunningEngine.h"
#include "loading/FileLoaderRestartOnError.h"
#include "loading/FileLoaderWithEvents.h"
#include "support/LoadingTestSupport.h"

namespace {

using Assets::Scripts::FileLoaders::FileLoaderWithEvents;
using loading_test::LoadingWorld;
using Scripts::FileLoaders::FileLoaderRestartOnError;
using Scripts::FileLoaders::LoadResult;
using Scripts::FileLoaders::LoadersInterfaces::IFileLoader;

// Frames of 1/64 s add up exactly, so attempt times can be compared exactly.
constexpr double kFrame = 1.0 / 64.0;

// A loader that plays back scripted results (nullopt: the load fails with an error), each load taking
// `framesPerLoad` frames and reporting progress once a frame.
class ScriptedLoader : public IFileLoader, public std::enable_shared_from_this<ScriptedLoader> {
 public:
  // The script must hold at least one result, since Load reads its last entry. With the default of
  // 0 frames a load ends within the call that starts it.
  explicit ScriptedLoader(std::deque<std::optional<LoadResult>> results, int framesPerLoad = 0)
      : _results(std::move(results)), _framesPerLoad(framesPerLoad) {}

  Subscription SubscribeOnProgressUpdate(ProgressListener listener) override {
    return _progress.AddListener(std::move(listener));
  }
  void UnsubscribeOnProgressUpdate(Subscription subscription) override { _progress.RemoveListener(subscription); }
  bool IsLoading() const override { return _loading; }
  bool IsLoaded() const override { return false; }
  bool IsOverwriteFile() const override { return _overwrite; }
  void SetIsOverwriteFile(bool overwrite) override { _overwrite = overwrite; }
  std::string PathToFile() const override { return "/scripted"; }

  engine::Task<LoadResult> Load(engine::CancellationToken token) override {
    // Unscaled time goes on when the time scale is 0, which the pause test relies on.
    starts.push_back(engine::Time::UnscaledTime().count());
    _loading = true;
    for (int frame = 1; frame <= _framesPerLoad; ++frame) {
      co_await engine::NextFrame(token);
      _progress.Invoke(static_cast<float>(frame) / static_cast<float>(_framesPerLoad));
    }
    // Cleared before a scripted failure is thrown, so a load that failed leaves the loader idle
    // and ready for the next attempt.
    _loading = false;
    // The last entry is kept and repeated: a script of one ConnectionError fails for as long as it
    // is asked, while {A, B, C} gives A, B, C, C and so on. The result is copied because the next
    // line may pop the entry it came from.
    const auto result = _results.size() > 1 ? _results.front() : _results.back();
    if (_results.size() > 1) _results.pop_front();
    if (!result) throw std::runtime_error("scripted failure");
    co_return *result;
  }

  // Lets a test see whether a wrapper has taken its subscription back.
  std::size_t ListenerCount() const { return _progress.ListenerCount(); }

  std::vector<double> starts;

 private:
  std::deque<std::optional<LoadResult>> _results;
  int _framesPerLoad;
  bool _loading = false;
  bool _overwrite = false;
  engine::Event<float> _progress;
};

// How a watched load ended: both members stay empty while it runs, then one of them is filled, the
// value on a normal return or the error on a throw.
template <class T>
struct Outcome {
  std::optional<T> value;
  std::exception_ptr error;
  bool Ended() const { return value.has_value() || error != nullptr; }
};

class DecoratorTest : public ::testing::Test {
 protected:
  // The task writes into `outcome` by reference, so the outcome must outlive it; the tests declare
  // the outcome first, which destroys the task before it. The returned task has to be kept while
  // the load runs.
  template <class T>
  engine::Task<void> Watch(engine::Task<T> task, Outcome<T>& outcome) {
    return loading_test::AwaitInto(std::move(task), outcome.value, outcome.error);
  }
  // Steps frames of kFrame until `done` or `seconds` of virtual time have passed.
  void StepUntil(const std::function<bool()>& done, double seconds) {
    // `done` is asked before a frame is stepped, so a condition that already holds costs no time.
    // The bound is a count of frames: 0.5 s gives 0.5 * 64 = 32 of them.
    for (int frame = 0; !done() && frame < static_cast<int>(seconds / kFrame); ++frame) world.Step(kFrame);
  }

  LoadingWorld world;
};

TEST(RestartOnErrorPauses, DoubleUpToTheMaximumOnUnscaledTime) {
  struct Case {
    int maxCooldown;
    std::vector<double> starts;
  };
  // The gaps between starts are the pauses. The default case has 1, 2, 4, 8, 16, 32, 32, so
  // doubling stops at 32; a maximum of 4 gives 1, 2, 4, 4, 4. A maximum of 0 still leaves one
  // second between attempts, so a failing load is not repeated in a tight loop.
  for (const auto& [maxCooldown, starts] :
       {Case{FileLoaderRestartOnError::kDefaultMaxCooldown, {0, 1, 3, 7, 15, 31, 63, 95}},
        Case{4, {0, 1, 3, 7, 11, 15}}, Case{0, {0, 1, 2, 3}}}) {
    // A new world for each case starts the clock at 0 again, as the expected times assume.
    LoadingWorld caseWorld;
    caseWorld.engine().clock().SetTimeScale(0);  // the pauses must not stand still with the game clock
    // Each attempt takes no frames, so the gap between two starts is the pause alone.
    const auto wrapped =
        std::make_shared<ScriptedLoader>(std::deque<std::optional<LoadResult>>{LoadResult::ConnectionError});
    const auto retrying = std::make_shared<FileLoaderRestartOnError>(wrapped, maxCooldown);
    engine::CancellationSource stop;
    Outcome<LoadResult> outcome;
    auto watching = loading_test::AwaitInto(retrying->Load(stop.Token()), outcome.value, outcome.error);
    // Ends as soon as the expected number of attempts has begun. The limit of 200 s of virtual
    // time lies well above the latest expected start, 95 s, and stops the loop if a pause never
    // ends.
    for (int frame = 0; wrapped->starts.size() < starts.size() && frame < 200 * 64; ++frame) caseWorld.Step(kFrame);
    EXPECT_EQ(wrapped->starts, starts) << "maximum " << maxCooldown;
    EXPECT_TRUE(retrying->IsLoading());
    EXPECT_FALSE(outcome.Ended()) << "it never gives up by itself";
    stop.Cancel();
    caseWorld.Step(kFrame);
    EXPECT_TRUE(outcome.error) << "a cancelled pause ends it";
  }
}

TEST_F(DecoratorTest, StopsAtSuccessOrCancelAndBecomesIdle) {
  for (const LoadResult last : {LoadResult::Success, LoadResult::Cancel}) {
    // Three results, two frames per load: two that must be retried, then the one that must end the
    // loop.
    const auto wrapped = std::make_shared<ScriptedLoader>(
        std::deque<std::optional<LoadResult>>{LoadResult::UnknownError, LoadResult::InProgress, last}, 2);
    const auto retrying = std::make_shared<FileLoaderRestartOnError>(wrapped);
    Outcome<LoadResult> outcome;
    auto watching = Watch(retrying->Load({}), outcome);
    // Pauses of 1 s and 2 s and three loads of two frames come to a little over 3 s, so 10 s
    // leaves room.
    StepUntil([&] { return outcome.Ended(); }, 10);
    ASSERT_TRUE(outcome.value);
    EXPECT_EQ(*outcome.value, last);
    EXPECT_EQ(wrapped->starts.size(), 3u) << "InProgress of a busy wrapped loader is retried too";
    EXPECT_FALSE(retrying->IsLoading());
  }
}

TEST_F(DecoratorTest, LoadWhileRetryingIsInProgressAtOnce) {
  const auto wrapped =
      std::make_shared<ScriptedLoader>(std::deque<std::optional<LoadResult>>{LoadResult::ConnectionError});
  const auto retrying = std::make_shared<FileLoaderRestartOnError>(wrapped);
  auto running = retrying->Load({});
  // The first attempt has already failed inside the call above, so the wrapped loader is idle and
  // the decorator is in its pause. The InProgress must therefore come from the decorator's own
  // state, and the wrapped loader sees no second start.
  auto second = retrying->Load({});
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_EQ(world.Run(std::move(second)), LoadResult::InProgress);
  EXPECT_EQ(wrapped->starts.size(), 1u);
}

TEST_F(DecoratorTest, CancelledPauseFailsWithCancellationAndLeavesTheDecoratorUsable) {
  const auto wrapped = std::make_shared<ScriptedLoader>(std::deque<std::optional<LoadResult>>{
      LoadResult::ConnectionError, LoadResult::ConnectionError, LoadResult::Success});
  const auto retrying = std::make_shared<FileLoaderRestartOnError>(wrapped);
  engine::CancellationSource cancellation;
  Outcome<LoadResult> outcome;
  auto watching = Watch(retrying->Load(cancellation.Token()), outcome);
  // A condition that never holds makes this a plain wait of 32 frames, which ends half-way through
  // the first pause of 1 s.
  StepUntil([] { return false; }, 0.5);
  cancellation.Cancel();
  StepUntil([&] { return outcome.Ended(); }, 1);
  ASSERT_TRUE(outcome.error);
  EXPECT_THROW(std::rethrow_exception(outcome.error), engine::OperationCanceledError);
  // No attempt was made after the cancel.
  EXPECT_EQ(wrapped->starts.size(), 1u);
  EXPECT_FALSE(retrying->IsLoading());

  Outcome<LoadResult> again;
  // The cancelled run used up one ConnectionError, so this one meets the second, pauses, and then
  // gets Success. It passes only if the cancelled load left neither a busy flag nor a cancelled
  // token behind.
  auto watchingAgain = Watch(retrying->Load({}), again);
  StepUntil([&] { return again.Ended(); }, 5);
  ASSERT_TRUE(again.value);
  EXPECT_EQ(*again.value, LoadResult::Success);
}

TEST_F(DecoratorTest, ProgressPassesThroughEveryLayer) {
  const auto wrapped = std::make_shared<ScriptedLoader>(std::deque<std::optional<LoadResult>>{LoadResult::Success}, 4);
  const auto retrying = std::make_shared<FileLoaderRestartOnError>(wrapped);
  const auto withEvents = std::make_shared<FileLoaderWithEvents>(retrying);
  std::vector<float> seen;
  withEvents->SubscribeOnProgressUpdate([&](float value) { seen.push_back(value); });
  EXPECT_EQ(world.Run(withEvents->Load({})), LoadResult::Success);
  // Four frames give quarters, which a float holds exactly, so plain equality works. A layer that
  // forwarded twice would show as repeated values.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(DecoratorTest, DecoratorsLetGoOfTheWrappedLoaderWhenTheyDie) {
  const auto wrapped = std::make_shared<ScriptedLoader>(std::deque<std::optional<LoadResult>>{LoadResult::Success});
  {
    const auto retrying = std::make_shared<FileLoaderRestartOnError>(wrapped);
    // Both wrappers sit directly on the scripted loader here, not on one another, so each adds one
    // listener of its own and the count is 2.
    const auto withEvents = std::make_shared<FileLoaderWithEvents>(wrapped);
    EXPECT_EQ(wrapped->ListenerCount(), 2u);
  }
  EXPECT_EQ(wrapped->ListenerCount(), 0u) << "a dead decorator's forwarder would call freed memory";
}

TEST_F(DecoratorTest, EventsComeInOrderForSuccessAndFailure) {
  struct Case {
    LoadResult result;
    std::vector<std::string> events;
  };
  // An ordinary failure result still raises the end event, with that result; "success" is left
  // out, and where it comes, it comes before "end".
  for (const auto& [result, events] : {Case{LoadResult::Success, {"start", "success", "end:Success"}},
                                       Case{LoadResult::ConnectionError, {"start", "end:ConnectionError"}}}) {
    const auto wrapped = std::make_shared<ScriptedLoader>(std::deque<std::optional<LoadResult>>{result}, 1);
    const auto withEvents = std::make_shared<FileLoaderWithEvents>(wrapped);
    std::vector<std::string> seen;
    withEvents->SubscribeOnLoadingStart([&] { seen.push_back("start"); });
    withEvents->SubscribeOnSuccessLoadEnd([&] { seen.push_back("success"); });
    withEvents->SubscribeOnLoadEnd([&](LoadResult ended) { seen.push_back(fmt::format("end:{}", ended)); });
    EXPECT_EQ(world.Run(withEvents->Load({})), result);
    EXPECT_EQ(seen, events);
  }
}

TEST_F(DecoratorTest, EventsLayerRaisesNothingWhenBusyOrWhenTheWrappedLoadFails) {
  const auto wrapped = std::make_shared<ScriptedLoader>(std::deque<std::optional<LoadResult>>{std::nullopt}, 2);
  const auto withEvents = std::make_shared<FileLoaderWithEvents>(wrapped);
  std::vector<std::string> seen;
  withEvents->SubscribeOnLoadingStart([&] { seen.push_back("start"); });
  withEvents->SubscribeOnLoadEnd([&](LoadResult) { seen.push_back("end"); });

  // Started on the wrapped loader itself, behind the back of the events layer, which must ask the
  // wrapped loader whether it is busy before it announces a start.
  auto failing = wrapped->Load({});  // the wrapped loader is busy now
  EXPECT_EQ(world.Run(withEvents->Load({})), LoadResult::InProgress);
  EXPECT_TRUE(seen.empty());
  // Runs the first load to its scripted failure, which also makes the wrapped loader idle for the
  // next step.
  EXPECT_THROW(world.Run(std::move(failing)), std::runtime_error);

  EXPECT_THROW(world.Run(withEvents->Load({})), std::runtime_error);
  // This time the load did begin, so "start" is raised; the thrown error goes on to the caller and
  // no end event is raised for it.
  EXPECT_EQ(seen, std::vector<std::string>{"start"});
}

}  // namespace
