/*
 * Checks overlap at three levels: the bare shape test, the begin-contacts told as a world steps,
 * and the world shape a collider derives from its transform. In the contact tests the recorders of
 * one test append to a single list, so an expectation fixes the order of the messages as well as
 * their number. That list is not cleared between steps, so a later expectation repeats the earlier
 * entries. Contacts are worked out in a step, so a test changes the scene, steps, and then reads
 * the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Shape2D.h"
#include "engine/runtime/Engine.h"
#include "support/CoreTestSupport.h"
#include "support/NameOfRow.h"
#include "support/TestWorld.h"

namespace {

using engine::Shape2D;
using engine::Vector2;

// The name also ends the generated test's name, so it must be unique among the rows and hold only
// letters, digits and underscores.
struct OverlapRow {
  const char* name;
  Shape2D a;
  Shape2D b;
  bool overlaps;
};

// GoogleTest finds this through the row's namespace; without it a failure would print the row as
// raw bytes.
void PrintTo(const OverlapRow& row, std::ostream* stream) { *stream << row.name; }

class ShapeOverlap : public ::testing::TestWithParam<OverlapRow> {};

TEST_P(ShapeOverlap, SharesAnInsideOrNot) {
  const OverlapRow& row = GetParam();
  EXPECT_EQ(engine::Overlaps(row.a, row.b), row.overlaps);
  // The mixed rows put the box first, so this swapped call is what covers a circle against a box.
  EXPECT_EQ(engine::Overlaps(row.b, row.a), row.overlaps) << "either way round";
}

// Boxes are given by centre and full size. Unit boxes at x 0 and 1 both end at 0.5, and a shared
// edge is no overlap; at 0.9 they share 0.1. Both axes must overlap: centres 0.5 apart in x but
// 1.5 in y do not meet. Off the corner, 0.85 is less than 0.5 + 0.4 on each axis, yet the corner
// (0.5, 0.5) is about 0.495 from the circle's centre, beyond its radius of 0.4.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShapeOverlap,
    ::testing::Values(
        OverlapRow{"BoxesApart", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({2, 0}, {1, 1}), false},
        OverlapRow{"NeighbouringCellsOnlyTouch", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({1, 0}, {1, 1}), false},
        OverlapRow{"BoxesOverlapAlongX", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({0.9f, 0}, {1, 1}), true},
        OverlapRow{"BoxesOverlapAlongYOnly", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({0, 0.9f}, {1, 1}), true},
        OverlapRow{"BoxesSideBySideOffInY", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Box({0.5f, 1.5f}, {1, 1}), false},
        OverlapRow{"LongWallOverCell", Shape2D::Box({0, 10}, {22, 1}), Shape2D::Box({-9, 10}, {0.8f, 0.8f}), true},
        OverlapRow{"CirclesOverlap", Shape2D::Circle({0, 0}, 0.5f), Shape2D::Circle({0.9f, 0}, 0.5f), true},
        OverlapRow{"CirclesTouch", Shape2D::Circle({0, 0}, 0.5f), Shape2D::Circle({1, 0}, 0.5f), false},
        OverlapRow{"CircleInsideBox", Shape2D::Box({0, 0}, {4, 4}), Shape2D::Circle({0.5f, 0.5f}, 0.2f), true},
        OverlapRow{"CircleBesideBoxEdge", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Circle({0.8f, 0}, 0.4f), true},
        // Inside the boxes' bounds summed but off the box's corner.
        OverlapRow{"CircleOffTheCorner", Shape2D::Box({0, 0}, {1, 1}), Shape2D::Circle({0.85f, 0.85f}, 0.4f), false}),
    [](const auto& row) { return std::string(row.param.name); });

// Writes every begin-contact it is told, as "self>other".
class ContactRecorder : public engine::Component, public engine::ITriggerEnter2DHandler {
 public:
  explicit ContactRecorder(std::vector<std::string>& record) : _record(record) {}
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    _record.push_back(gameObject().name() + ">" + other.gameObject().name());
  }

 private:
  // A reference, so that all recorders of a test write to the same list and the two sides of a
  // contact stay in the order they were told.
  std::vector<std::string>& _record;
};

class TriggerContacts : public ::testing::Test {
 protected:
  // The collider and recorder are attached before the object enters the scene, so its first step
  // already sees both. The size is left at the default, a unit box around `at`, and the distances
  // in the tests count on that. Objects enter without a parent, so the order of the calls is their
  // order in the hierarchy.
  std::shared_ptr<engine::GameObject> Add(const std::string& name, Vector2 at, bool trigger = true) {
    auto object = engine::GameObject::Create(name);
    object->transform().localPosition = {at.x, at.y, 0};
    object->AddComponent<engine::BoxCollider2D>()->isTrigger = trigger;
    object->AddComponent<ContactRecorder>(record);
    world.engine().scene().Adopt(object, nullptr);
    return object;
  }

  TestWorld world;
  std::vector<std::string> record;
};

TEST_F(TriggerContacts, BeginOnceForBothSidesWhileTheyOverlapAndAgainAfterParting) {
  auto a = Add("A", {0, 0});
  auto b = Add("B", {5, 0});
  world.Step();
  EXPECT_TRUE(record.empty());
  b->transform().localPosition = {0.5f, 0, 0};
  // Three frames of unbroken overlap, yet one entry for each side: a contact is told when it
  // begins, not while it lasts.
  world.StepFrames(3);
  EXPECT_EQ(record, (std::vector<std::string>{"A>B", "B>A"}));
  b->transform().localPosition = {3, 0, 0};
  // This step sees the boxes apart and so ends the contact, which adds no entry. Without it the
  // next overlap would count as the same contact and tell nothing.
  world.Step();
  b->transform().localPosition = {0, 0.5f, 0};
  world.Step();
  EXPECT_EQ(record, (std::vector<std::string>{"A>B", "B>A", "A>B", "B>A"}));
}

TEST_F(TriggerContacts, NoContactWithoutATriggerInactiveOrDisabled) {
  Add("Solid", {0, 0}, false);
  Add("AlsoSolid", {0, 0}, false);
  auto asleep = Add("Asleep", {0, 0});
  asleep->SetActive(false);
  auto off = Add("Off", {0, 0});
  off->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  world.StepFrames(2);
  EXPECT_TRUE(record.empty());
  asleep->SetActive(true);
  world.Step();
  // One trigger in a pair is enough, so both solid boxes meet Asleep but not each other. Off stays
  // disabled and appears in no pair. Pairs follow the hierarchy, with the earlier object's side
  // told first.
  EXPECT_EQ(record, (std::vector<std::string>{"Solid>Asleep", "Asleep>Solid", "AlsoSolid>Asleep", "Asleep>AlsoSolid"}));
}

TEST_F(TriggerContacts, ADestroyedColliderTellsNothingMore) {
  auto a = Add("A", {0, 0});
  auto b = Add("B", {3, 0});
  world.Step();
  engine::Destroy(*b);
  // The destruction takes effect at the end of this frame; until then B could still meet A, so it
  // is moved only afterwards.
  world.Step();
  // The test's own pointer keeps the object alive, so it can still be moved onto A.
  b->transform().localPosition = {0, 0, 0};
  world.Step();
  EXPECT_TRUE(record.empty());
}

// The unit box at (2, 3) covers x 1.5..2.5 and y 2.5..3.5, so 2.4 is inside and 2.6 is not. The
// last point is the centre of the inactive box. No step is run: the query answers from the scene
// as it stands.
TEST_F(TriggerContacts, OverlapPointFindsActiveColliders) {
  Add("A", {2, 3});
  auto asleep = Add("Asleep", {-4, 0});
  asleep->SetActive(false);
  const auto& physics = world.engine().Service<engine::PhysicsSystem>();
  EXPECT_TRUE(physics.OverlapPoint({2.4f, 3.4f}));
  EXPECT_FALSE(physics.OverlapPoint({2.6f, 3}));
  EXPECT_FALSE(physics.OverlapPoint({-4, 0}));
}

// Contacts are told in the hierarchy's order as it stands when they begin, not in the order the colliders
// came into the scene.
TEST_F(TriggerContacts, ContactsAreToldInTheHierarchysCurrentOrder) {
  auto a = Add("A", {0, 0});
  auto b = Add("B", {0, 0});
  world.Step();
  a->SetParent(b.get());  // A is now met after B
  b->transform().localPosition = {5, 0, 0};
  world.Step();
  b->transform().localPosition = {0, 0, 0};
  world.Step();
  // The first two entries come from A standing before B, the last two from B standing before its
  // child A.
  EXPECT_EQ(record, (std::vector<std::string>{"A>B", "B>A", "B>A", "A>B"}));
}

TEST_F(TriggerContacts, AColliderAddedLaterIsToldAtItsPlaceInTheHierarchy) {
  auto a = engine::GameObject::Create("A");
  a->AddComponent<ContactRecorder>(record);
  world.engine().scene().Adopt(a, nullptr);
  Add("B", {0, 0});
  world.Step();
  a->AddComponent<engine::BoxCollider2D>();
  world.Step();
  // B's collider was in the scene first, so order of arrival would give B>A first; A's place
  // before B decides instead.
  EXPECT_EQ(record, (std::vector<std::string>{"A>B", "B>A"}));
}

// Adds `spawn` to the scene at its first contact, while the physics phase is telling contacts.
class SpawnOnContact : public engine::Component, public engine::ITriggerEnter2DHandler {
 public:
  explicit SpawnOnContact(std::shared_ptr<engine::GameObject> spawn) : _spawn(std::move(spawn)) {}
  void OnTriggerEnter2D(engine::Collider2D&) override {
    // The pointer is emptied before the call, so a later contact finds null and adopts nothing. A
    // does get one, when it meets the spawned object.
    if (_spawn) gameObject().scene()->Adopt(std::exchange(_spawn, nullptr), nullptr);
  }

 private:
  std::shared_ptr<engine::GameObject> _spawn;
};

TEST_F(TriggerContacts, AColliderAddedWhileContactsAreToldTakesPartFromTheNextStep) {
  // Built by hand because Add would put it into the scene at once.
  auto spawn = engine::GameObject::Create("C");
  spawn->AddComponent<engine::BoxCollider2D>();
  spawn->AddComponent<ContactRecorder>(record);
  auto a = Add("A", {0, 0});
  a->AddComponent<SpawnOnContact>(spawn);
  Add("B", {0, 0});
  world.Step();
  EXPECT_EQ(record, (std::vector<std::string>{"A>B", "B>A"}));
  world.Step();
  // The lasting overlap of A and B adds nothing. C stands last in the hierarchy, so its pairs come
  // as A with C, then B with C.
  EXPECT_EQ(record, (std::vector<std::string>{"A>B", "B>A", "A>C", "C>A", "B>C", "C>B"}));
}

// `before` may be empty and is tested before it is called; `inUpdate` is called untested, so each
// row must supply it.
struct MidFrameRow {
  const char* name;
  std::function<void(engine::GameObject& b)> before;  // before B enters the scene
  std::function<void(engine::GameObject& b)> inUpdate;
  std::vector<std::string> told;  // in that frame
};

void PrintTo(const MidFrameRow& row, std::ostream* stream) { *stream << row.name; }

class ChangedMidFrame : public ::testing::TestWithParam<MidFrameRow> {};

// What an update changes is what that frame's physics phase sees. A collider destroyed in the frame still
// meets others until the frame ends, as its object test holds until then.
TEST_P(ChangedMidFrame, ThePhysicsPhaseSeesTheFramesChanges) {
  const MidFrameRow& row = GetParam();
  TestWorld world;
  std::vector<std::string> record;
  auto& scene = world.engine().scene();
  for (const char* name : {"A", "B"}) {
    auto object = engine::GameObject::Create(name);
    // No row sets isTrigger, so the rows that expect contacts rely on a new collider being a
    // trigger.
    object->AddComponent<engine::BoxCollider2D>();
    object->AddComponent<ContactRecorder>(record);
    // Must come before Adopt, so that B enters the scene already disabled or inactive.
    if (object->name() == "B" && row.before) row.before(*object);
    scene.Adopt(object, nullptr);
  }
  auto director = core_test::MakeObject("Director", nullptr, {"director"});
  // Runs the row's change from inside the frame's update, ahead of the physics phase. The captured
  // locals outlive the single step below.
  director->GetComponent<core_test::Probe>()->When(core_test::Probe::Callback::Update,
                                                   [&](core_test::Probe&) { row.inUpdate(world.Find("B")); });
  scene.Adopt(director, nullptr);
  world.Step();
  EXPECT_EQ(record, row.told);
}

const std::vector<std::string> kBothTold{"A>B", "B>A"};

INSTANTIATE_TEST_SUITE_P(
    Rows, ChangedMidFrame,
    ::testing::Values(
        MidFrameRow{"Disabled",
                    {},
                    [](engine::GameObject& b) { b.GetComponent<engine::BoxCollider2D>()->SetEnabled(false); },
                    {}},
        MidFrameRow{"Deactivated", {}, [](engine::GameObject& b) { b.SetActive(false); }, {}},
        MidFrameRow{"MovedUnderAnInactiveParent",
                    {},
                    [](engine::GameObject& b) {
                      auto parent = engine::GameObject::Create("Parent");
                      // B's own active flag stays set; it is inactive only through this parent.
                      // The scene keeps the parent alive once the local pointer is gone.
                      parent->SetActive(false);
                      b.scene()->Adopt(parent, nullptr);
                      b.SetParent(parent.get());
                    },
                    {}},
        MidFrameRow{"Destroyed", {}, [](engine::GameObject& b) { engine::Destroy(b); }, kBothTold},
        MidFrameRow{"ColliderDestroyed",
                    {},
                    [](engine::GameObject& b) { engine::Destroy(*b.GetComponent<engine::BoxCollider2D>()); },
                    kBothTold},
        MidFrameRow{"EnabledAfterBeingBuiltDisabled",
                    [](engine::GameObject& b) { b.GetComponent<engine::BoxCollider2D>()->SetEnabled(false); },
                    [](engine::GameObject& b) { b.GetComponent<engine::BoxCollider2D>()->SetEnabled(true); },
                    kBothTold},
        MidFrameRow{"FirstActivated", [](engine::GameObject& b) { b.SetActive(false); },
                    [](engine::GameObject& b) { b.SetActive(true); }, kBothTold}),
    NameOfRow{});

// The offset is scaled before it is added: x is 1 + 1 × 2 = 3, y is 1 + 0 × 3 = 1. Half the scaled
// size is 1 × 2 / 2 = 1 by 2 × 3 / 2 = 3. The circle keeps its default radius and has one number
// to scale, so the uneven scale still gives a single radius, 1.5.
TEST(ColliderShape, FollowsOffsetAndScale) {
  TestWorld world;
  auto object = engine::GameObject::Create("Scaled");
  object->transform().localPosition = {1, 1, 0};
  object->transform().localScale = {2, 3, 1};
  auto box = object->AddComponent<engine::BoxCollider2D>();
  box->offset = {1, 0};
  box->size = {1, 2};
  auto circle = object->AddComponent<engine::CircleCollider2D>();
  world.engine().scene().Adopt(object, nullptr);
  const Shape2D boxShape = box->WorldShape();
  EXPECT_EQ(boxShape.center, Vector2(3, 1));
  EXPECT_EQ(boxShape.halfSize, Vector2(1, 3));
  EXPECT_EQ(circle->WorldShape().radius, 1.5f);
}

}  // namespace
