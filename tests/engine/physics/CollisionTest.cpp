/*
 * Checks which colliders collide, when begins and ends are told, and in what order. Most tests
 * build objects in a small world, step it, and compare one shared list of strings written by the
 * objects' own handlers, so a missing, repeated or misplaced call fails the comparison. Events are
 * gathered during steps, so a change to the scene is followed by a step before the list is read.
 * The last tests leave the stepping out: one computes a collider's bounds, the other compares the
 * broad phase with a plain test of every pair.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SweepAndPrune.h"
#include "engine/runtime/Engine.h"
#include "support/TestWorld.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;

// Writes every collision it is told: "self+other" for a begin, "self-other" for an end.
class CollisionRecorder : public engine::Component,
                          public engine::ICollisionEnterHandler,
                          public engine::ICollisionExitHandler {
 public:
  explicit CollisionRecorder(std::vector<std::string>& record) : _record(record) {}
  void OnCollisionEnter(engine::Collider& other) override { Write("+", other); }
  void OnCollisionExit(engine::Collider& other) override { Write("-", other); }

 private:
  // The object that hears the call is written first, so the two sides of one collision leave
  // different strings.
  void Write(const char* what, engine::Collider& other) {
    _record.push_back(gameObject().name() + what + other.gameObject().name());
  }
  // Shared by all recorders of a test, so its order is the order of calls across objects and not
  // just within one.
  std::vector<std::string>& _record;
};

class Collisions : public ::testing::Test {
 protected:
  // The object gets its place, collider, body and recorder before it enters the scene. With the
  // default size a box reaches 0.5 from its centre, so two of them overlap when their centres are
  // less than 1 apart on every axis.
  std::shared_ptr<GameObject> Add(const std::string& name, Vector3 at, bool body, Vector3 size = {1, 1, 1}) {
    auto object = GameObject::Create(name);
    object->transform().localPosition = at;
    object->AddComponent<engine::BoxCollider>()->size = size;
    if (body) object->AddComponent<engine::Rigidbody>();
    object->AddComponent<CollisionRecorder>(record);
    world.engine().scene().Adopt(object, nullptr);
    return object;
  }
  engine::PhysicsSystem& physics() { return world.engine().Service<engine::PhysicsSystem>(); }

  TestWorld world;
  std::vector<std::string> record;
};

struct PairRow {
  const char* name;
  Vector3 bAt;
  bool aBody;
  bool bBody;
  // Runs once both objects are in the scene but before the first step, so the first look at the
  // pair already sees the change.
  std::function<void(GameObject& a, GameObject& b, engine::PhysicsSystem&)> arrange;
  bool collide;
};

void PrintTo(const PairRow& row, std::ostream* stream) { *stream << row.name; }

// Collisions is a gtest Test already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CollisionPairs : public Collisions, public ::testing::WithParamInterface<PairRow> {};

TEST_P(CollisionPairs, BeginForBothSidesOrNothing) {
  const PairRow& row = GetParam();
  auto a = Add("A", {0, 0, 0}, row.aBody);
  auto b = Add("B", row.bAt, row.bBody);
  if (row.arrange) row.arrange(*a, *b, physics());
  // The second step sees the same overlap again and must add nothing, so a begin repeated in each
  // step would fail here.
  world.StepFrames(2);
  const std::vector<std::string> both{"A+B", "B+A"};
  EXPECT_EQ(record, row.collide ? both : std::vector<std::string>{});
}

const auto kNothing = [](GameObject&, GameObject&, engine::PhysicsSystem&) {};

// A's box ends at 0.5 on each axis. B at 0.9 in depth starts at 0.4 and overlaps by 0.1, while B
// at 1 starts at exactly 0.5 and only touches, which does not count. Most of the rows without a
// collision differ from a colliding one in a single condition, so each shows that this condition
// alone is enough to prevent it.
INSTANTIATE_TEST_SUITE_P(Rows, CollisionPairs,
                         ::testing::Values(PairRow{"OverlapWithABody", {0.5f, 0.5f, 0}, true, false, kNothing, true},
                                           PairRow{"TheBodyOnTheOtherSide", {0.5f, 0, 0}, false, true, kNothing, true},
                                           PairRow{"BothBodies", {0, 0, 0.9f}, true, true, kNothing, true},
                                           PairRow{"NoBodyOnEitherSide", {0.5f, 0, 0}, false, false, kNothing, false},
                                           PairRow{"EdgesOnlyTouch", {1, 0, 0}, true, false, kNothing, false},
                                           PairRow{"FacesOnlyTouchInDepth", {0, 0, 1}, true, false, kNothing, false},
                                           PairRow{"ApartInDepthOnly", {0, 0, 3}, true, false, kNothing, false},
                                           PairRow{"DisabledCollider",
                                                   {0.5f, 0, 0},
                                                   true,
                                                   false,
                                                   [](GameObject&, GameObject& b, engine::PhysicsSystem&) {
                                                     b.GetComponent<engine::BoxCollider>()->SetEnabled(false);
                                                   },
                                                   false},
                                           PairRow{"InactiveObject",
                                                   {0.5f, 0, 0},
                                                   true,
                                                   false,
                                                   [](GameObject& a, GameObject&, engine::PhysicsSystem&) {
                                                     a.SetActive(false);
                                                   },
                                                   false},
                                           PairRow{"LayersTheMatrixIgnores",
                                                   {0.5f, 0, 0},
                                                   true,
                                                   false,
                                                   [](GameObject& a, GameObject& b, engine::PhysicsSystem& physics) {
                                                     a.SetLayer(0);
                                                     b.SetLayer(5);
                                                     // The layers are given in the opposite order to the
                                                     // objects, A on 0 and B on 5, so the rule has to
                                                     // hold both ways round.
                                                     physics.layerCollisions().IgnoreLayerCollision(5, 0);
                                                   },
                                                   false},
                                           PairRow{"OtherLayersStillCollide",
                                                   {0.5f, 0, 0},
                                                   true,
                                                   false,
                                                   [](GameObject& a, GameObject& b, engine::PhysicsSystem& physics) {
                                                     a.SetLayer(0);
                                                     b.SetLayer(5);
                                                     physics.layerCollisions().IgnoreLayerCollision(5, 4);
                                                   },
                                                   true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Collisions, CollidersOfOneObjectNeverCollide) {
  auto a = Add("A", {0, 0, 0}, true);
  // This second box lies on the first and the object has a body, so belonging to one object is the
  // only thing that keeps the two apart.
  a->AddComponent<engine::BoxCollider>();
  world.StepFrames(2);
  EXPECT_TRUE(record.empty());
}

struct EndRow {
  const char* name;
  std::function<void(GameObject& b)> end;
};

void PrintTo(const EndRow& row, std::ostream* stream) { *stream << row.name; }

// Each row ends the same running collision in its own way, and the expected record is the same for
// all rows.
class CollisionEnds : public Collisions, public ::testing::WithParamInterface<EndRow> {};

// However a collision stops, both sides hear its end once, so a count kept between begin and end returns.
TEST_P(CollisionEnds, BothSidesAreToldOnce) {
  auto a = Add("A", {0, 0, 0}, true);
  auto b = Add("B", {0.5f, 0, 0}, false);
  // The collision has to begin before it can end; without this step there would be no begin in the
  // record.
  world.Step();
  GetParam().end(*b);
  // One step would be enough to notice the end; the others would show an end told a second time.
  world.StepFrames(3);
  EXPECT_EQ(record, (std::vector<std::string>{"A+B", "B+A", "A-B", "B-A"}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CollisionEnds,
    ::testing::Values(
        EndRow{"Parted",
               [](GameObject& b) {
                 b.transform().localPosition = {5, 0, 0};
               }},
        EndRow{"ColliderDisabled", [](GameObject& b) { b.GetComponent<engine::BoxCollider>()->SetEnabled(false); }},
        EndRow{"ObjectDeactivated", [](GameObject& b) { b.SetActive(false); }},
        EndRow{"ParentDeactivated",
               [](GameObject& b) {
                 // B itself is never switched off here. It becomes inactive only through its
                 // parent, so a check of the object's own flag would miss this end. The parent
                 // joins B's scene first, so that B stays in the same scene when it moves under
                 // it.
                 auto parent = GameObject::Create("Parent");
                 b.scene()->Adopt(parent, nullptr);
                 b.SetParent(parent.get());
                 parent->SetActive(false);
               }},
        EndRow{"ObjectDestroyed", [](GameObject& b) { engine::Destroy(b); }},
        EndRow{"ColliderDestroyed", [](GameObject& b) { engine::Destroy(*b.GetComponent<engine::BoxCollider>()); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Collisions, ACollisionBeginsAgainOnlyAfterParting) {
  auto a = Add("A", {0, 0, 0}, true);
  auto b = Add("B", {0.5f, 0, 0}, false);
  // Three steps of unbroken overlap leave a single begin.
  world.StepFrames(3);
  b->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  // Gives the parting a step of its own, so that the collider's return is a new collision and not
  // the old one going on.
  world.Step();
  b->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  world.StepFrames(2);
  EXPECT_EQ(record, (std::vector<std::string>{"A+B", "B+A", "A-B", "B-A", "A+B", "B+A"}));
}

// Adds `spawn` to the scene at its first collision, while the physics phase is telling collisions.
class SpawnOnCollision : public engine::Component, public engine::ICollisionEnterHandler {
 public:
  explicit SpawnOnCollision(std::shared_ptr<GameObject> spawn) : _spawn(std::move(spawn)) {}
  void OnCollisionEnter(engine::Collider&) override {
    // The exchange empties the member before Adopt runs, so the object is added once. A hears a
    // second begin in the next step, from the spawned object itself, and then finds nothing left
    // to add.
    if (_spawn) gameObject().scene()->Adopt(std::exchange(_spawn, nullptr), nullptr);
  }

 private:
  std::shared_ptr<GameObject> _spawn;
};

TEST_F(Collisions, AColliderAddedWhileCollisionsAreToldTakesPartFromTheNextStep) {
  // C is finished but stays out of the scene until A's handler adds it. It keeps its default
  // position, where A stands, and has no body, so it can collide with A but not with B.
  auto spawn = GameObject::Create("C");
  spawn->AddComponent<engine::BoxCollider>();
  spawn->AddComponent<CollisionRecorder>(record);
  auto a = Add("A", {0, 0, 0}, true);
  a->AddComponent<SpawnOnCollision>(spawn);
  Add("B", {0.5f, 0, 0}, false);
  world.Step();
  // C already overlaps A by the end of this step, yet the set of colliders in play was settled
  // before the telling began.
  EXPECT_EQ(record, (std::vector<std::string>{"A+B", "B+A"}));
  world.Step();
  EXPECT_EQ(record, (std::vector<std::string>{"A+B", "B+A", "A+C", "C+A"})) << "B and C have no body";
}

// Begins are told in the hierarchy's order as it stands, not in the order the colliders came in.
TEST_F(Collisions, BeginsAreToldInTheHierarchysCurrentOrder) {
  auto a = Add("A", {0, 0, 0}, true);
  auto b = Add("B", {5, 0, 0}, false);
  auto c = Add("C", {-5, 0, 0}, false);
  // All three are too far apart to collide, so this step records nothing; it only lets physics
  // meet the colliders in the order A, B, C before that order changes.
  world.Step();
  a->SetParent(c.get());  // now B, C, A
  b->transform().localPosition = {0.5f, 0, 0};
  c->transform().localPosition = {0, 0, 0};  // with A on it
  world.Step();
  // A now comes last, so it is the second side in both pairs. B stands before C, so B's pair is
  // told first. B and C overlap too, but neither has a body. Had the order of arrival been kept,
  // the record would start with A+B.
  EXPECT_EQ(record, (std::vector<std::string>{"B+A", "A+B", "C+A", "A+C"}));
}

TEST(BoxColliderBounds, FollowCentrePositionAndScale) {
  TestWorld world;
  auto object = GameObject::Create("Scaled");
  object->transform().localPosition = {1, 1, 2};
  object->transform().localScale = {2, -3, 1};
  auto box = object->AddComponent<engine::BoxCollider>();
  box->center = {1, 1, 0};
  box->size = {1, 2, 4};
  world.engine().scene().Adopt(object, nullptr);
  // The collider's centre is scaled and then added to the position: x is 1 + 1 * 2 = 3 and y is 1
  // + 1 * -3 = -2. The extents are half the size times the scale without its sign, so y gives 2 *
  // 3 / 2 = 3; a negative extent would break overlap tests.
  const Bounds bounds = box->WorldBounds();
  EXPECT_EQ(bounds.center, Vector3(3, -2, 2));
  EXPECT_EQ(bounds.extents, Vector3(1, 3, 2));
}

// The broad phase finds exactly the pairs with a body that a test of every pair finds, whichever axis it
// sweeps: scattered boxes, a column of full-width rows and a row of full-height columns.
struct SweepRow {
  const char* name;
  Vector3 spread;   // how far centres scatter along each axis
  Vector3 maxSize;  // the largest box
};

void PrintTo(const SweepRow& row, std::ostream* stream) { *stream << row.name; }

class BroadPhase : public ::testing::TestWithParam<SweepRow> {};

TEST_P(BroadPhase, FindsEveryOverlappingPairWithABodyAndNoOther) {
  const SweepRow& row = GetParam();
  // A fixed seed gives the same boxes on each run with the same standard library, so a failure can
  // be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<engine::SweepAndPrune::Box> boxes;
  for (int i = 0; i < 300; ++i) {
    // Values in braces are evaluated from left to right, so the order in which random numbers are
    // drawn is fixed. Function arguments would not promise that.
    const Vector3 c{row.spread.x * unit(random), row.spread.y * unit(random), row.spread.z * unit(random)};
    // Bounds hold half sizes, hence the division: a largest size of 120 gives extents between 0
    // and 60.
    const Vector3 e{row.maxSize.x * unit(random) / 2, row.maxSize.y * unit(random) / 2,
                    row.maxSize.z * unit(random) / 2};
    // Every fifth box has a body, 60 of the 300, so there are many overlaps without a body that
    // the sweep must leave out.
    boxes.push_back({{c, e}, i % 5 == 0});
  }
  std::set<engine::SweepAndPrune::Pair> expected;
  // Starting j after i takes each pair once, with the lower index first. The sweep has to write
  // its pairs the same way round, or the two sets would differ.
  for (std::uint32_t i = 0; i < boxes.size(); ++i)
    for (std::uint32_t j = i + 1; j < boxes.size(); ++j)
      if ((boxes[i].body || boxes[j].body) && boxes[i].bounds.Overlaps(boxes[j].bounds)) expected.insert({i, j});
  engine::SweepAndPrune sweep;
  const auto& pairs = sweep.OverlappingPairs(boxes);
  const std::set<engine::SweepAndPrune::Pair> found(pairs.begin(), pairs.end());
  // The set drops duplicates, so only the sizes can show that a pair was reported twice.
  EXPECT_EQ(found.size(), pairs.size()) << "a pair found twice";
  EXPECT_EQ(found, expected);
  // Two empty sets would be equal as well, and the row would then prove nothing.
  EXPECT_FALSE(expected.empty()) << "the row should make overlaps";
}

// In the column all centres share x = 0, so the boxes overlap one another on that axis and a sweep
// along it would have to look at all 300 * 299 / 2 = 44850 pairs. The row of columns does the same
// to y. The pairs found must not depend on which axis is chosen.
INSTANTIATE_TEST_SUITE_P(Rows, BroadPhase,
                         ::testing::Values(SweepRow{"Scattered", {1000, 1000, 1}, {120, 120, 1}},
                                           SweepRow{"ColumnOfRows", {0, 3000, 0}, {1080, 40, 1}},
                                           SweepRow{"RowOfColumns", {3000, 0, 0}, {40, 1920, 1}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
