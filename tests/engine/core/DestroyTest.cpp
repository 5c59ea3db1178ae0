#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "support/CoreTestSupport.h"
#include "support/TestWorld.h"

namespace core_test {
namespace {

using ::testing::UnorderedElementsAre;
using Calls = std::vector<std::string>;
using Callback = Probe::Callback;

class DestroyTest : public ::testing::Test {
 protected:
  // Root(A) → Child(B) → Grandchild(C), plus Other(D) beside it; all started.
  void SetUp() override {
    root = MakeObject("Root", nullptr, {"A"});
    child = MakeObject("Child", root.get(), {"B"});
    grandchild = MakeObject("Grandchild", child.get(), {"C"});
    other = MakeObject("Other", nullptr, {"D"});
    world.engine().LoadScene({root, other});
    world.Step();
    calls.Take();
  }

  std::shared_ptr<Probe> ProbeOf(const std::shared_ptr<engine::GameObject>& object) {
    return object->GetComponent<Probe>();
  }

  CallLog calls;
  TestWorld world;
  std::shared_ptr<engine::GameObject> root, child, grandchild, other;
};

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrameAndUpdatesStopThere) {
  engine::Ref<engine::GameObject> otherRef = other;
  engine::Ref<Probe> otherProbe = ProbeOf(other);
  ProbeOf(root)->When(Callback::Update, [target = other.get(), &otherRef](Probe&) {
    engine::Destroy(*target);
    CallLog::Write(engine::Exists(target) && otherRef ? "Other still exists" : "Other already gone");
  });
  other.reset();

  world.Step();
  // D comes after A in the update order, so it is skipped in the frame it was destroyed in.
  EXPECT_EQ(calls.Take(), (Calls{"A.Update", "Other still exists", "B.Update", "C.Update", "D.OnDestroy"}));
  EXPECT_FALSE(otherRef);
  EXPECT_FALSE(otherProbe);
  EXPECT_THROW((void)otherProbe->label, engine::MissingReferenceError);
  EXPECT_THROW((void)*otherRef, engine::MissingReferenceError);
  EXPECT_EQ(world.engine().scene().Find("Other"), nullptr);
  EXPECT_TRUE(otherRef.Weak().expired()) << "the scene let go of the destroyed object";

  ProbeOf(root)->When(Callback::Update, {});
  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"A.Update", "B.Update", "C.Update"}));
}

TEST_F(DestroyTest, ComponentAlreadyUpdatedThisFrameGetsNoFurtherUpdate) {
  ProbeOf(other)->When(Callback::Update, [&](Probe&) { engine::Destroy(root); });
  world.Step();
  EXPECT_EQ(calls.Take(),
            (Calls{"A.Update", "B.Update", "C.Update", "D.Update", "A.OnDestroy", "B.OnDestroy", "C.OnDestroy"}));
  world.Step();
  EXPECT_EQ(calls.Take(), Calls{"D.Update"});
}

// Every way of naming the hierarchy once or more in one frame ends it once, children included.
TEST_F(DestroyTest, DestroyingAParentEndsTheWholeHierarchyOnceHoweverOftenItIsDestroyed) {
  struct Case {
    const char* calls;
    std::function<void()> destroy;
  };
  const Case cases[] = {
      {"root", [this] { engine::Destroy(root); }},
      {"root twice",
       [this] {
         engine::Destroy(root);
         engine::Destroy(root);
       }},
      {"child, then root",
       [this] {
         engine::Destroy(child);
         engine::Destroy(root);
       }},
      {"root, then a child's component",
       [this] {
         engine::Destroy(root);
         engine::Destroy(ProbeOf(child));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    std::vector<std::shared_ptr<engine::Object>> hierarchy{root,          child,          grandchild,
                                                           ProbeOf(root), ProbeOf(child), ProbeOf(grandchild)};
    c.destroy();
    for (const auto& object : hierarchy) EXPECT_TRUE(engine::Exists(object)) << "before the frame ended";

    world.Step();
    // The order among the destroy callbacks follows the order of the Destroy calls.
    EXPECT_THAT(calls.Take(), UnorderedElementsAre("D.Update", "A.OnDestroy", "B.OnDestroy", "C.OnDestroy"));
    for (const auto& object : hierarchy) EXPECT_FALSE(engine::Exists(object));
    c.destroy();  // after the end, too
    world.Step();
    EXPECT_EQ(calls.Take(), Calls{"D.Update"});
    engine::Destroy(other);
    world.Step();
    SetUp();  // a fresh hierarchy for the next case, in the same scene
  }
}

TEST_F(DestroyTest, DestroyedObjectStaysReadableWhileHeldAndIsFreedOnceLetGo) {
  std::weak_ptr<engine::GameObject> rootMemory = root;
  auto heldProbe = ProbeOf(child);
  engine::Destroy(root);
  root.reset();
  world.Step();

  EXPECT_TRUE(rootMemory.expired());
  ASSERT_FALSE(engine::Exists(child));
  EXPECT_EQ(child->name(), "Child");
  EXPECT_EQ(child->parent(), nullptr);  // its parent's memory is gone, and nothing points there
  EXPECT_EQ(child->children().front()->name(), "Grandchild");
  EXPECT_EQ(heldProbe->label, "B");
  EXPECT_EQ(&heldProbe->gameObject(), child.get());
  const engine::Ref<engine::GameObject> childRef = child;
  const engine::Ref<Probe> probeRef = heldProbe;
  EXPECT_FALSE(childRef) << "a reference tests false although the memory lives";
  EXPECT_FALSE(probeRef);
  EXPECT_THROW((void)childRef->name(), engine::MissingReferenceError);
  EXPECT_THROW((void)probeRef->label, engine::MissingReferenceError);

  std::weak_ptr<engine::GameObject> childMemory = child;
  child.reset();
  grandchild.reset();
  EXPECT_TRUE(childMemory.expired());
  EXPECT_THROW(heldProbe->gameObject(), engine::MissingReferenceError);
}

TEST_F(DestroyTest, DestroyingOneComponentLeavesItsObjectAndSiblings) {
  auto second = AddProbe(*other, "E");
  world.Step();
  calls.Take();
  engine::Destroy(ProbeOf(other));
  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"A.Update", "B.Update", "C.Update", "E.Update", "D.OnDestroy"}));
  EXPECT_TRUE(engine::Exists(other));
  EXPECT_EQ(ProbeOf(other), second);
}

TEST_F(DestroyTest, OnDestroyThatDestroysAnotherObjectSweepsItInTheSameFrame) {
  ProbeOf(other)->When(Callback::OnDestroy, [&](Probe&) { engine::Destroy(root); });
  engine::Destroy(other);
  world.Step();
  EXPECT_EQ(calls.Take(),
            (Calls{"A.Update", "B.Update", "C.Update", "D.OnDestroy", "A.OnDestroy", "B.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(engine::Exists(root));
  EXPECT_FALSE(engine::Exists(grandchild));
  EXPECT_TRUE(world.engine().scene().roots().empty());
}

// Objects ended earlier in the same sweep are no longer found by the destroy callbacks that follow.
TEST_F(DestroyTest, AnObjectEndedEarlierInTheSweepIsNotFoundByItsPath) {
  ProbeOf(root)->When(Callback::OnDestroy, [&](Probe&) {
    CallLog::Write(world.engine().scene().Find("Other") == nullptr ? "Other not found" : "Other found");
  });
  engine::Destroy(other);
  engine::Destroy(root);
  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"D.OnDestroy", "A.OnDestroy", "Other not found", "B.OnDestroy", "C.OnDestroy"}));
}

// Destroyed by an earlier start callback of the same frame: it never starts, and ends with that frame.
TEST(DestroyBeforeStartTest, AComponentDestroyedBeforeItsStartNeverStarts) {
  CallLog calls;
  TestWorld world;
  auto first = MakeObject("First", nullptr, {"A"});
  auto second = MakeObject("Second", nullptr, {"B"});
  first->GetComponent<Probe>()->When(Callback::Start, [&](Probe&) { engine::Destroy(second); });
  world.engine().LoadScene({first, second});
  calls.Take();  // injected and awoken
  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"A.Start", "A.Update", "B.OnDestroy"}));
}

TEST_F(DestroyTest, ObjectThatNeverAwokeEndsWithoutOnDestroy) {
  auto dormant = MakeObject("Dormant", nullptr, {"Z"});
  dormant->SetActive(false);
  world.engine().scene().Adopt(dormant, nullptr);
  engine::Destroy(dormant);
  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"A.Update", "B.Update", "C.Update", "D.Update"}));
  EXPECT_FALSE(engine::Exists(dormant));
  dormant->SetActive(true);
  EXPECT_EQ(calls.Take(), Calls{}) << "a destroyed object never awakes";
}

// Destroyed by a sibling's awake before its own turn came: it never awakes, so no destroy callback is owed.
TEST(DestroyBeforeAwakeTest, AComponentDestroyedBeforeItsAwakeNeverAwakesAndGetsNoOnDestroy) {
  CallLog calls;
  TestWorld world;
  auto object = MakeObject("Object", nullptr, {"A", "B"});
  const auto components = object->components();
  const auto second = std::static_pointer_cast<Probe>(components.back());
  std::static_pointer_cast<Probe>(components[1])->When(Callback::Awake, [second](Probe&) { engine::Destroy(second); });
  world.engine().LoadScene({object});
  world.Step();
  EXPECT_EQ(calls.Take(), (Calls{"A.Inject", "B.Inject", "A.Awake", "A.Start", "A.Update"}));
  EXPECT_FALSE(engine::Exists(second));
}

// Unloading ends every object through the one sweep: each awoken component's destroy callback once, also
// for objects already destroyed in this frame, none for objects that never awoke.
TEST_F(DestroyTest, UnloadEndsEveryObjectOnceAndOnlyAwokenComponentsGetOnDestroy) {
  auto dormant = MakeObject("Dormant", nullptr, {"Z"});
  dormant->SetActive(false);
  world.engine().scene().Adopt(dormant, nullptr);
  ProbeOf(other)->When(Callback::OnDestroy, [this](Probe&) { engine::Destroy(child); });
  engine::Destroy(child);
  const std::vector<std::shared_ptr<engine::Object>> everything{
      root, child, grandchild, other, dormant, ProbeOf(root), ProbeOf(child), ProbeOf(dormant)};

  world.engine().scene().Unload();
  EXPECT_THAT(calls.Take(), UnorderedElementsAre("A.OnDestroy", "B.OnDestroy", "C.OnDestroy", "D.OnDestroy"));
  for (const auto& object : everything) EXPECT_FALSE(engine::Exists(object));
  EXPECT_TRUE(world.engine().scene().roots().empty());
  world.Step();
  EXPECT_EQ(calls.Take(), Calls{}) << "nothing of the unloaded scene runs again";
}

struct SweepRow {
  const char* name;
  std::vector<const char*> destroyed;  // in this order, then the frame's sweep; none: the scene is unloaded
  Calls calls;
  std::vector<std::string> rootsLeft;
  std::vector<std::string> childrenOfR0Left;
};

void PrintTo(const SweepRow& row, std::ostream* stream) { *stream << row.name; }

// Five roots, the first with five children, every object carrying a probe labelled with its name.
class SweepTable : public ::testing::TestWithParam<SweepRow> {
 protected:
  void SetUp() override {
    std::vector<std::shared_ptr<engine::GameObject>> roots;
    for (const char* name : {"R0", "R1", "R2", "R3", "R4"})
      roots.push_back(objects[name] = MakeObject(name, nullptr, {name}));
    for (const char* name : {"C0", "C1", "C2", "C3", "C4"})
      objects[name] = MakeObject(name, roots.front().get(), {name});
    world.engine().LoadScene(roots);
    world.Step();
    calls.Take();
  }

  static std::vector<std::string> Names(const std::vector<std::shared_ptr<engine::GameObject>>& list) {
    std::vector<std::string> names;
    for (const auto& object : list) names.push_back(object->name());
    return names;
  }

  CallLog calls;
  TestWorld world;
  std::map<std::string, std::shared_ptr<engine::GameObject>> objects;
};

const std::vector<SweepRow> kSweeps{
    {"Unload",
     {},
     {"R0.OnDestroy", "C0.OnDestroy", "C1.OnDestroy", "C2.OnDestroy", "C3.OnDestroy", "C4.OnDestroy", "R1.OnDestroy",
      "R2.OnDestroy", "R3.OnDestroy", "R4.OnDestroy"},
     {},
     {"C0", "C1", "C2", "C3", "C4"}},
    {"OneRoot", {"R2"}, {"R2.OnDestroy"}, {"R0", "R1", "R3", "R4"}, {"C0", "C1", "C2", "C3", "C4"}},
    {"RootsOutOfOrder",
     {"R3", "R1", "R4"},
     {"R3.OnDestroy", "R1.OnDestroy", "R4.OnDestroy"},
     {"R0", "R2"},
     {"C0", "C1", "C2", "C3", "C4"}},
    {"Siblings",
     {"C3", "C1", "C4"},
     {"C3.OnDestroy", "C1.OnDestroy", "C4.OnDestroy"},
     {"R0", "R1", "R2", "R3", "R4"},
     {"C0", "C2"}},
    {"ChildThenItsRoot",
     {"C2", "R0"},
     {"C2.OnDestroy", "R0.OnDestroy", "C0.OnDestroy", "C1.OnDestroy", "C3.OnDestroy", "C4.OnDestroy"},
     {"R1", "R2", "R3", "R4"},
     {"C0", "C1", "C3", "C4"}},
};

// The destroy callbacks come in the order of the Destroy calls (an unload: the roots' order), each
// hierarchy from its top down; what is left keeps its order. The whole sweep is one change of the
// structure, however many objects leave it.
TEST_P(SweepTable, EndsInCallOrderKeepsTheRestInOrderAndChangesTheStructureOnce) {
  const SweepRow& row = GetParam();
  auto& scene = world.engine().scene();
  for (const char* name : row.destroyed) engine::Destroy(objects.at(name));
  const std::uint64_t before = scene.structureVersion();
  if (row.destroyed.empty())
    scene.Unload();
  else
    scene.SweepDestroyed();

  EXPECT_EQ(calls.Take(), row.calls);
  EXPECT_EQ(Names(scene.roots()), row.rootsLeft);
  EXPECT_EQ(Names(objects.at("R0")->children()), row.childrenOfR0Left);
  EXPECT_EQ(scene.structureVersion() - before, 1u);
  for (const auto& [name, object] : objects) {
    if (!engine::Exists(object)) {
      EXPECT_EQ(object->scene(), nullptr) << name;
    }
  }
  for (const char* name : row.destroyed) EXPECT_EQ(objects.at(name)->parent(), nullptr) << name;
}

INSTANTIATE_TEST_SUITE_P(Rows, SweepTable, ::testing::ValuesIn(kSweeps),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace core_test
