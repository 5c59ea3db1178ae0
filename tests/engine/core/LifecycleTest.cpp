/*
 * Checks when components get their inject, awake, start and update callbacks, by comparing the
 * exact log that labelled probes write. Entering a scene or being activated there awakes a
 * component at once, while starts and updates wait for a Step, which runs the starts first. Each
 * Take hands over the log and empties it, so an expectation covers only what happened since the
 * previous one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/CoreTestSupport.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

using Calls = std::vector<std::string>;
using Callback = Probe::Callback;

// Root(A) with the children Child(B) and Hidden(C, inactive), made by code or from the Tree template.
TEST(LifecycleOrderTest, NewHierarchyIsInjectedThenAwokenThenStartedBeforeItsFirstUpdate) {
  struct Case {
    const char* how;
    std::function<void(TestWorld&)> create;
  };
  // Outlives the loop below, because the second case captures it by reference.
  FixtureContent content("core");
  const Case cases[] = {
      {"made by code, loaded as a scene",
       [](TestWorld& world) {
         auto root = MakeObject("Root", nullptr, {"A"});
         MakeObject("Child", root.get(), {"B"});
         MakeObject("Hidden", root.get(), {"C"})->SetActive(false);
         world.engine().LoadScene({root});
       }},
      {"a template instantiated through the container",
       [&](TestWorld& world) {
         world.engine().container().InstantiatePrefab(*content.library.GetTemplate("Tree"), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    CallLog calls;
    TestWorld world;
    c.create(world);
    // The whole hierarchy is injected before anything awakes, the inactive "Hidden" included. C
    // then stays out of the log, since only active objects awake.
    EXPECT_EQ(calls.Take(), (Calls{"A.Inject", "B.Inject", "C.Inject", "A.Awake", "B.Awake"}));
    world.Step();
    EXPECT_EQ(calls.Take(), (Calls{"A.Start", "B.Start", "A.Update", "B.Update"}));
    world.Step();
    EXPECT_EQ(calls.Take(), (Calls{"A.Update", "B.Update"}));
  }
}

// Whatever becomes ready while starts run waits for the next start phase, and still awakes at once.
TEST(LifecycleOrderTest, ComponentReadyDuringTheStartPhaseStartsInTheNextFrame) {
  struct Case {
    const char* how;
    std::function<void(Probe& starter)> makeReady;
  };
  const Case cases[] = {
      {"added to the starting object", [](Probe& starter) { AddProbe(starter.gameObject(), "Late"); }},
      {"on an inactive object that is activated",
       [](Probe& starter) { starter.gameObject().scene()->Find("Dormant")->SetActive(true); }},
      {"on a new object moved into the scene",
       [](Probe& starter) { MakeObject("New", nullptr, {"Late"})->SetParent(&starter.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    CallLog calls;
    TestWorld world;
    auto root = MakeObject("Root", nullptr);
    AddProbe(*root, "A")->When(Callback::Start, c.makeReady);
    // Its probe shares the label "Late" so that one expected log fits all three cases. Where the
    // case does not activate this object, the probe writes nothing after the Take below.
    auto dormant = MakeObject("Dormant", nullptr, {"Late"});
    dormant->SetActive(false);
    world.engine().LoadScene({root, dormant});
    calls.Take();

    world.Step();
    // "Late" awakes inside A's start callback, yet gets neither a start nor an update in this
    // frame.
    EXPECT_EQ(calls.Take(), (Calls{"A.Start", "Late.Awake", "A.Update"}));
    world.Step();
    // Starts come before the frame's updates, so "Late.Start" precedes even the update of A, which
    // started a frame earlier.
    EXPECT_EQ(calls.Take(), (Calls{"Late.Start", "A.Update", "Late.Update"}));
  }
}

class LifecycleTest : public ::testing::Test {
 protected:
  engine::Scene& scene() { return world.engine().scene(); }

  CallLog calls;
  TestWorld world;
};

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenFirstActivatedAndOnlyOnce) {
  auto root = MakeObject("Root", nullptr, {"A"});
  MakeObject("Child", root.get(), {"B"});
  root->SetActive(false);
  world.engine().LoadScene({root});
  EXPECT_EQ(calls.Take(), (Calls{"A.Inject", "B.Inject"}));
  world.StepFrames(3);
  EXPECT_EQ(calls.Take(), Calls{});

  root->SetActive(true);
  EXPECT_EQ(calls.Take(), (Calls{"A.Awake", "B.Awake"}));
  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"A.Start", "B.Start", "A.Update", "B.Update"}));

  root->SetActive(false);
  world.Step();
  root->SetActive(true);
  world.Step();
  // One pair of updates from two steps: the inactive frame adds nothing, and the second activation
  // repeats neither awake nor start.
  EXPECT_EQ(calls.Take(), (Calls{"A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, ObjectDeactivatedBetweenAwakeAndStartStartsWhenActivatedAgain) {
  auto root = MakeObject("Root", nullptr, {"A"});
  scene().Adopt(root, nullptr);
  // Comes after Adopt has awoken A but before any Step, so the start is still owed. It must
  // survive the two inactive frames.
  root->SetActive(false);
  world.StepFrames(2);
  EXPECT_EQ(calls.Take(), Calls{"A.Awake"});

  root->SetActive(true);
  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"A.Start", "A.Update"}));
}

TEST_F(LifecycleTest, AddComponentAtRunTimeAwakesBeforeItReturnsOnlyOnActiveObjects) {
  auto root = MakeObject("Root", nullptr);
  auto hidden = MakeObject("Hidden", root.get());
  hidden->SetActive(false);
  bool added = false;
  AddProbe(*root, "A")->When(Callback::Update, [&](Probe& a) {
    // The exchange returns the old value: false in the first update, which goes on to add the
    // probes, and true from then on. Without it every frame would add two more.
    if (std::exchange(added, true)) return;
    CallLog::Write("adding");
    AddProbe(a.gameObject(), "Active");
    AddProbe(*hidden, "Inactive");
    CallLog::Write("added");
  });
  scene().Adopt(root, nullptr);
  world.Step();
  // "Active.Awake" between the two markers shows that the awake ran inside the call that added the
  // probe. The log has no injection because the root was adopted, not loaded as a scene.
  EXPECT_EQ(calls.Take(), (Calls{"A.Awake", "A.Start", "A.Update", "adding", "Active.Awake", "added"}));

  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"Active.Start", "A.Update", "Active.Update"}));
  hidden->SetActive(true);
  EXPECT_EQ(calls.Take(), Calls{"Inactive.Awake"});
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabledAndPausesItsUpdatesWhenDisabled) {
  auto root = MakeObject("Root", nullptr);
  auto a = AddProbe(*root, "A");
  AddProbe(*root, "B");
  a->SetEnabled(false);
  scene().Adopt(root, nullptr);
  EXPECT_EQ(calls.Take(), (Calls{"A.Awake", "B.Awake"}));  // awoken even while disabled
  world.StepFrames(2);
  EXPECT_EQ(calls.Take(), (Calls{"B.Start", "B.Update", "B.Update"}));

  a->SetEnabled(true);
  EXPECT_EQ(calls.Take(), Calls{});
  world.Step();
  // A was added first but now updates after B: it takes its place in the update order when it
  // starts, and B has been there since the first frame.
  EXPECT_EQ(calls.Take(), (Calls{"A.Start", "B.Update", "A.Update"}));

  a->SetEnabled(false);
  world.Step();
  a->SetEnabled(true);
  world.Step();
  // The first "B.Update" is from the frame in which A was disabled, the other two entries from the
  // frame after it was enabled again.
  EXPECT_EQ(calls.Take(), (Calls{"B.Update", "B.Update", "A.Update"}));  // no second Start
}

TEST_F(LifecycleTest, ASceneObjectCannotMoveUnderAnObjectOutsideTheScene) {
  auto root = MakeObject("Root", nullptr, {"A"});
  scene().Adopt(root, nullptr);
  world.Step();
  calls.Take();
  {
    auto outside = MakeObject("Outside", nullptr);
    // The refused move must leave no trace. A link to `outside` left behind in the root would
    // dangle once this block frees it, and the next Step would run into it.
    EXPECT_THROW(root->SetParent(outside.get()), std::logic_error);
  }  // the would-be parent is gone; the object must still be the scene's, updated safely
  EXPECT_EQ(root->scene(), &scene());
  world.Step();
  EXPECT_EQ(calls.Take(), Calls{"A.Update"});
}

}  // namespace
}  // namespace core_test
