#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/Engine.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector2;

struct EdgeRow {
  const char* name;
  Vector2 point;
  std::vector<std::string> hits;
};

void PrintTo(const EdgeRow& row, std::ostream* stream) { *stream << row.name; }

class RayOnAnEdge : public ::testing::TestWithParam<EdgeRow> {};

// Two neighbouring boxes, Left over x 100..500 and Right over x 500..900, both over y 100..300: a box owns
// its lower edges and not its upper ones, so every point of the shared edge belongs to exactly one.
TEST_P(RayOnAnEdge, HitsTheBoxWhoseLowerEdgeItIs) {
  TestWorld world;
  for (const auto& [name, x] : {std::pair{"Left", 300.0f}, std::pair{"Right", 700.0f}}) {
    auto object = engine::GameObject::Create(name);
    object->transform().localPosition = {x, 200, 0};
    object->AddComponent<engine::BoxCollider>()->size = {400, 200, 1};
    world.engine().scene().Adopt(object, nullptr);
  }
  std::vector<std::string> hits;
  for (const auto& collider : world.engine().Service<engine::PhysicsSystem>().RaycastAll(GetParam().point))
    hits.push_back(collider->gameObject().name());
  EXPECT_EQ(hits, GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RayOnAnEdge,
    ::testing::Values(EdgeRow{"Inside", {300, 200}, {"Left"}}, EdgeRow{"TheSharedEdge", {500, 200}, {"Right"}},
                      EdgeRow{"TheLeftEdge", {100, 200}, {"Left"}}, EdgeRow{"TheRightEdge", {900, 200}, {}},
                      EdgeRow{"TheBottomEdge", {300, 100}, {"Left"}}, EdgeRow{"TheTopEdge", {300, 300}, {}},
                      EdgeRow{"TheSharedEdgesLowerEnd", {500, 100}, {"Right"}},
                      EdgeRow{"TheSharedEdgesUpperEnd", {500, 300}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
