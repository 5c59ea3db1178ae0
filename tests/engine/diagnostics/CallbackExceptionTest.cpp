/*
 * Makes one component throw from a different callback in each case and checks that the engine logs
 * the failure while a second component on the same object carries on undisturbed. Each case builds
 * a fresh world, arms the Thrower, then loads, steps twice, destroys the root and steps again. The
 * witness W writes to the call log at each stage, and its entries must be the same whichever
 * callback failed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/names/TypeName.h"
#include "engine/runtime/RunningEngine.h"
#include "support/CoreTestSupport.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

using Calls = std::vector<std::string>;
using Callback = Probe::Callback;

// A probe of its own type, so the log can be seen to name the failing component's type.
class Thrower : public Probe {
 public:
  using Probe::Probe;
};

[[noreturn]] void Fail() { throw std::runtime_error("the thrower failed"); }

// The witness's calls only, as each frame left them.
Calls WitnessCalls(CallLog& calls) {
  Calls witness;
  // Take empties the log, so each call returns the entries written since the previous one. The
  // thrower's own entries are dropped because they differ from case to case.
  for (auto& entry : calls.Take())
    if (entry.starts_with("W.")) witness.push_back(std::move(entry));
  return witness;
}

TEST(CallbackExceptionTest, IsLoggedWithTheCallbackAndTypeAndTheRestOfTheFrameGoesOn) {
  struct Case {
    std::string callback;  // as the log names it
    std::function<void(Thrower&)> arm;
    // The default suits callbacks of the thrower itself; the tween case replaces it, since its
    // failure is logged under the Transform being moved.
    std::string componentType = engine::TypeName<Thrower>();
  };
  auto failIn = [](Callback callback) { return [callback](Thrower& t) { t.When(callback, [](Probe&) { Fail(); }); }; };
  const Case cases[] = {
      {"Awake", failIn(Callback::Awake)},
      {"Start", failIn(Callback::Start)},
      {"Update", failIn(Callback::Update)},
      {"OnDestroy", failIn(Callback::OnDestroy)},
      {"a timed callback",
       [](Thrower& t) { t.When(Callback::Start, [](Probe& p) { p.Invoke(Fail, engine::Seconds(0)); }); }},
      {"the completion callback of a tween moving",
       [](Thrower& t) {
         t.When(Callback::Start, [](Probe& p) {
           engine::Tweens::MoveLocal(p.transform(), {1, 0, 0}, engine::Seconds(0))->OnComplete(Fail);
         });
       },
       engine::TypeName<engine::Transform>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.callback);
    CallLog calls;
    TestWorld world;
    auto root = MakeObject("Root", nullptr);
    // The thrower comes first in every list the frame walks: components, starts, updates, timers, tweens.
    c.arm(*root->AddComponent<Thrower>("T"));
    AddProbe(*root, "W")->When(Callback::Start, [](Probe& w) {
      w.Invoke([] { CallLog::Write("W.Timed"); }, engine::Seconds(0));
      engine::Tweens::MoveLocal(w.transform(), {2, 0, 0}, engine::Seconds(0))->OnComplete([] {
        CallLog::Write("W.Tweened");
      });
    });

    world.engine().LoadScene({root});
    // Loading gets as far as Awake; Start waits for the first step.
    EXPECT_EQ(WitnessCalls(calls), (Calls{"W.Inject", "W.Awake"}));
    world.Step();
    EXPECT_EQ(WitnessCalls(calls), (Calls{"W.Start", "W.Update", "W.Timed", "W.Tweened"}));
    world.Step();
    // The timer and the tween fired once in the first step and do not repeat.
    EXPECT_EQ(WitnessCalls(calls), Calls{"W.Update"});
    engine::Destroy(root);
    world.Step();
    EXPECT_EQ(WitnessCalls(calls), Calls{"W.OnDestroy"});

    EXPECT_TRUE(
        world.log().Contains(engine::LogLevel::Exception, c.callback + " of " + c.componentType + " on 'Root'"));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Exception, "the thrower failed"));
  }
}

}  // namespace
}  // namespace core_test
