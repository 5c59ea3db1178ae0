#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "support/UiTestWorld.h"

namespace {

using Visits = std::vector<std::string>;

// A layout element that writes its object's name when the pass reaches it.
class Recorder : public engine::Component, public engine::LayoutElement {
 public:
  explicit Recorder(Visits& visits) : _visits(visits) {}
  void Awake() override { JoinLayout(*this); }
  void OnDestroy() override { LeaveLayout(); }
  void UpdateLayout() override { _visits.push_back(gameObject().name()); }

 private:
  Visits& _visits;
};

// Elements join as they awake, whatever order that is in, and the pass visits them parents first, in the
// order of the hierarchy as it stands now.
TEST(LayoutPassTest, VisitsTheElementsOfActiveObjectsParentsFirstInTheHierarchysCurrentOrder) {
  UiTestWorld world;
  Visits visits;
  auto canvas = world.AddCanvas("Canvas");
  auto a = UiTestWorld::AddBox(*canvas, "A", 0, 0, 10, 10);
  auto a1 = UiTestWorld::AddBox(*a, "A1", 0, 0, 10, 10);
  auto a2 = UiTestWorld::AddBox(*a, "A2", 0, 0, 10, 10);
  auto b = UiTestWorld::AddBox(*canvas, "B", 0, 0, 10, 10);
  for (const auto& object : {b, a2, a, a1}) object->AddComponent<Recorder>(visits);

  world.ui().UpdateLayout();
  EXPECT_EQ(visits, (Visits{"A", "A1", "A2", "B"}));

  visits.clear();
  a1->SetParent(b.get());
  a2->GetComponent<Recorder>()->SetEnabled(false);
  world.ui().UpdateLayout();
  EXPECT_EQ(visits, (Visits{"A", "B", "A1"}));

  visits.clear();
  a->SetActive(false);
  engine::Destroy(a1);
  world.Step();
  visits.clear();
  world.ui().UpdateLayout();
  EXPECT_EQ(visits, (Visits{"B"}));
}

// An element on an object that is inactive when it is built joins once the object is first activated.
TEST(LayoutPassTest, AnElementJoinsWhenItsObjectIsFirstActivated) {
  UiTestWorld world;
  Visits visits;
  auto canvas = world.AddCanvas("Canvas");
  auto later = UiTestWorld::AddBox(*canvas, "Later", 0, 0, 10, 10);
  later->SetActive(false);
  later->AddComponent<Recorder>(visits);
  world.ui().UpdateLayout();
  EXPECT_TRUE(visits.empty());

  later->SetActive(true);
  world.ui().UpdateLayout();
  EXPECT_EQ(visits, Visits{"Later"});
}

}  // namespace
