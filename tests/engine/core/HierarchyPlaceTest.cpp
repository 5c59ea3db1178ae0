/*
 * Builds a scene of two small trees, changes the hierarchy in one way per row, and checks that
 * three views of it still agree: the order in which a scene walk meets the probes, the order got
 * by sorting them by HierarchyPlace, and the sibling index each object reports. The walk is
 * compared with the row's handwritten list first, so that a wrong list shows up as such before the
 * sort is judged by it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyPlace.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "support/CoreTestSupport.h"
#include "support/NameOfRow.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using Names = std::vector<std::string>;

// Two roots of three children each: "R1" holds "R1a".."R1c", "R2" "R2a".."R2c". A probe on every object is
// labelled with its name; each root has a second one, labelled with a "+".
struct Forest {
  // The struct keeps no handles; the objects live on through the roots the scene adopts. Children
  // are attached before their root is adopted, so they enter the scene together with it.
  explicit Forest(engine::Scene& scene) {
    for (const char* root : {"R1", "R2"}) {
      const std::string second = std::string(root) + "+";
      auto object = core_test::MakeObject(root, nullptr, {root, second.c_str()});
      for (const char* child : {"a", "b", "c"}) {
        const std::string name = std::string(root) + child;
        core_test::MakeObject(name, object.get(), {name.c_str()});
      }
      scene.Adopt(object, nullptr);
    }
  }
};

// Every probe of the scene as a walk meets it, and as their places sort them.
Names Walked(const engine::Scene& scene) {
  Names names;
  for (const auto& probe : scene.FindObjectsOfType<core_test::Probe>(true)) names.push_back(probe->label);
  return names;
}
Names ByPlace(const engine::Scene& scene) {
  auto probes = scene.FindObjectsOfType<core_test::Probe>(true);
  std::reverse(probes.begin(), probes.end());  // so that a sort which kept the input order would show
  // Two probes on one object must have different places as well. If "R1" and "R1+" compared equal,
  // the stable sort would leave them in their reversed input order and the comparison would fail.
  std::stable_sort(probes.begin(), probes.end(), [](const auto& a, const auto& b) {
    return engine::HierarchyPlace::Of(*a) < engine::HierarchyPlace::Of(*b);
  });
  Names names;
  for (const auto& probe : probes) names.push_back(probe->label);
  return names;
}

// Objects whose sibling index is not their place among their siblings.
Names Misplaced(const engine::Scene& scene) {
  Names misplaced;
  // A named std::function rather than a plain lambda, because the body calls itself for the
  // children of each object.
  const std::function<void(const std::vector<std::shared_ptr<GameObject>>&)> check = [&](const auto& siblings) {
    for (std::size_t i = 0; i < siblings.size(); ++i) {
      // With "R1b" swept, for example, "R1c" is second among its siblings and must report 1, no
      // longer 2.
      if (siblings[i]->siblingIndex() != i) misplaced.push_back(siblings[i]->name());
      check(siblings[i]->children());
    }
  };
  check(scene.roots());
  return misplaced;
}

struct ChangeRow {
  const char* name;
  std::function<void(TestWorld&)> change;
  Names walked;  // the probes in hierarchy order afterwards
};

void PrintTo(const ChangeRow& row, std::ostream* stream) { *stream << row.name; }

class HierarchyChanges : public ::testing::TestWithParam<ChangeRow> {};

TEST_P(HierarchyChanges, SiblingIndicesAndPlacesFollowTheHierarchy) {
  const ChangeRow& row = GetParam();
  TestWorld world;
  engine::Scene& scene = world.engine().scene();
  Forest forest(scene);
  row.change(world);
  EXPECT_EQ(Walked(scene), row.walked) << "the row's expectation itself";
  EXPECT_EQ(ByPlace(scene), row.walked);
  EXPECT_EQ(Misplaced(scene), Names{});
}

// The paths are looked up when the call is made, so they must describe the hierarchy before this
// move. A null `under` makes the object a root; in either case the rows expect it last among its
// new siblings.
void Move(TestWorld& world, const char* path, const char* under) {
  world.Find(path).SetParent(under != nullptr ? &world.Find(under) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HierarchyChanges,
    ::testing::Values(
        ChangeRow{"AsBuilt", [](TestWorld&) {}, {"R1", "R1+", "R1a", "R1b", "R1c", "R2", "R2+", "R2a", "R2b", "R2c"}},
        ChangeRow{"FirstChildMovedToTheOtherRoot",
                  [](TestWorld& w) { Move(w, "R1/R1a", "R2"); },
                  {"R1", "R1+", "R1b", "R1c", "R2", "R2+", "R2a", "R2b", "R2c", "R1a"}},
        ChangeRow{"MiddleChildMadeARoot",
                  [](TestWorld& w) { Move(w, "R2/R2b", nullptr); },
                  {"R1", "R1+", "R1a", "R1b", "R1c", "R2", "R2+", "R2a", "R2c", "R2b"}},
        ChangeRow{"FirstRootMovedUnderTheSecondsChild",
                  [](TestWorld& w) { Move(w, "R1", "R2/R2c"); },
                  {"R2", "R2+", "R2a", "R2b", "R2c", "R1", "R1+", "R1a", "R1b", "R1c"}},
        ChangeRow{"ChildrenSweptFromTheMiddleAndTheFront",
                  [](TestWorld& w) {
                    // Destroy leaves both objects in place until the sweep at the end of the Step.
                    // Afterwards "R1c" has to close a gap in the middle (2 to 1), and "R2b" and
                    // "R2c" one at the front (1 and 2 to 0 and 1).
                    engine::Destroy(w.Find("R1/R1b"));
                    engine::Destroy(w.Find("R2/R2a"));
                    w.Step();
                  },
                  {"R1", "R1+", "R1a", "R1c", "R2", "R2+", "R2b", "R2c"}},
        ChangeRow{"FirstRootSweptThenAChildMovedToTheRoots",
                  [](TestWorld& w) {
                    engine::Destroy(w.Find("R1"));
                    // The sweep must run before the move: "R2" then drops from root index 1 to 0,
                    // and "R2a" joins the shortened list at 1.
                    w.Step();
                    Move(w, "R2/R2a", nullptr);
                  },
                  {"R2", "R2+", "R2b", "R2c", "R2a"}}),
    NameOfRow{});

}  // namespace
