// A call handed to RunOffMainThread is owned once: whatever form the caller passes it in, its captures are released
// exactly once when the task ends. Captures destroyed twice show here as a count of owners below one (and as a
// double free under the address sanitizer); GCC 12 does that to a capturing lambda made in a co_await's operand,
// which is why such a temporary does not compile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "loading/OffMainThread.h"
#include "support/LoadingTestSupport.h"

namespace {

using Scripts::FileLoaders::RunOffMainThread;

// Each awaits one call that reads `held` through a capture and answers *held + 1, or throws.
using AwaitingRoutine = engine::Task<int> (*)(engine::OffThreadWork&, const std::shared_ptr<int>&);

engine::Task<int> AwaitNamedLambda(engine::OffThreadWork& work, const std::shared_ptr<int>& held) {
  const auto call = [held] { return *held + 1; };
  co_return co_await RunOffMainThread<int>(work, call);
}

engine::Task<int> AwaitNamedFunction(engine::OffThreadWork& work, const std::shared_ptr<int>& held) {
  std::function<int()> call = [held] { return *held + 1; };
  co_return co_await RunOffMainThread<int>(work, call);
}

// Captures by reference only: a temporary whose destruction does nothing is taken as it is.
engine::Task<int> AwaitTemporaryLambdaOfReferences(engine::OffThreadWork& work, const std::shared_ptr<int>& held) {
  co_return co_await RunOffMainThread<int>(work, [&held] { return *held + 1; });
}

engine::Task<int> AwaitThrowingLambda(engine::OffThreadWork& work, const std::shared_ptr<int>& held) {
  const auto call = [held]() -> int { throw std::runtime_error("refused at " + std::to_string(*held)); };
  co_return co_await RunOffMainThread<int>(work, call);
}

engine::Task<int> AwaitVoidLambda(engine::OffThreadWork& work, const std::shared_ptr<int>& held) {
  int answer = 0;
  const auto call = [held, &answer] { answer = *held + 1; };
  co_await RunOffMainThread<void>(work, call);
  co_return answer;
}

using CapturingCall = decltype([held = std::shared_ptr<int>()] { return *held; });
using ReferencingCall = decltype([](int& value) { return [&value] { return value; }; }(std::declval<int&>()));
static_assert(Scripts::FileLoaders::OffMainThreadCall<CapturingCall&, int>, "a named capturing call is taken");
static_assert(!Scripts::FileLoaders::OffMainThreadCall<CapturingCall, int>,
              "a capturing temporary, whose captures GCC 12 frees twice, is refused");
static_assert(Scripts::FileLoaders::OffMainThreadCall<ReferencingCall, int>, "a temporary of references is taken");
static_assert(!Scripts::FileLoaders::OffMainThreadCall<std::function<int()>, int>, "a temporary function is refused");

struct OwnershipRow {
  const char* name;
  AwaitingRoutine await;
  bool throws;
};

void PrintTo(const OwnershipRow& row, std::ostream* stream) { *stream << row.name; }

class OffMainThreadOwnership : public ::testing::TestWithParam<OwnershipRow> {};

TEST_P(OffMainThreadOwnership, ReleasesTheCallsCapturesOnce) {
  const OwnershipRow& row = GetParam();
  loading_test::LoadingWorld world;
  const auto held = std::make_shared<int>(41);
  const std::weak_ptr<int> watch = held;
  if (row.throws) {
    EXPECT_THROW(world.Run(row.await(world.engine().offThreadWork(), held)), std::runtime_error);
  } else {
    EXPECT_EQ(world.Run(row.await(world.engine().offThreadWork(), held)), 42);
  }
  EXPECT_EQ(watch.use_count(), 1) << "the call's captures were released "
                                  << (watch.use_count() < 1 ? "twice" : "never");
  EXPECT_EQ(*held, 41);
}

INSTANTIATE_TEST_SUITE_P(Callers, OffMainThreadOwnership,
                         ::testing::Values(OwnershipRow{"NamedLambda", AwaitNamedLambda, false},
                                           OwnershipRow{"NamedFunction", AwaitNamedFunction, false},
                                           OwnershipRow{"TemporaryLambdaOfReferences", AwaitTemporaryLambdaOfReferences,
                                                        false},
                                           OwnershipRow{"ThrowingLambda", AwaitThrowingLambda, true},
                                           OwnershipRow{"VoidLambda", AwaitVoidLambda, false}),
                         [](const ::testing::TestParamInfo<OwnershipRow>& row) { return std::string(row.param.name); });

}  // namespace
