#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/media/MediaObjects.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CameraView2D.h"
#include "support/UiTestWorld.h"

namespace {

constexpr unsigned int kRed = 0xFF0000FF;
constexpr unsigned int kGreen = 0x00FF00FF;
constexpr unsigned int kBlue = 0x0000FFFF;
constexpr unsigned int kGrey = 0x808080FF;

std::shared_ptr<engine::SpriteRenderer> AddSprite(engine::Scene& scene, engine::Vector3 at, engine::Color color,
                                                  int order = 0) {
  auto object = engine::GameObject::Create("Sprite");
  object->transform().localPosition = at;
  auto sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite->color = color;
  sprite->sortingOrder = order;
  scene.Adopt(object, nullptr);
  return sprite;
}

// A view of 400 × 200 pixels at (100, 100) showing 4 × 4 world units around the origin: 50 pixels a unit.
// World sprites are drawn at their place in it, higher orders on top, clipped to it; one inside a canvas is
// the UI's, not the world's.
TEST(CameraViewDrawing, DrawsTheWorldsSpritesInsideItsRectangle) {
  UiTestWorld world(ADDON_SOURCE_CONTENT_DIR, 1080, 1920, UiTestWorld::Fonts::Bundled);
  auto canvas = world.AddCanvas("Canvas");
  auto box = UiTestWorld::AddBox(*canvas, "View", 100, 100, 400, 200);
  auto view = box->AddComponent<engine::CameraView2D>();
  view->color = {0.5f, 0.5f, 0.5f, 1};
  view->viewSize = {4, 4};
  auto& scene = world.engine().scene();
  AddSprite(scene, {1, 0}, {1, 0, 0, 1}, 1);
  AddSprite(scene, {1, 0}, {0, 1, 0, 1}, 0);  // under the red one
  AddSprite(scene, {-2, 0}, {0, 1, 0, 1});
  AddSprite(scene, {10, 0}, {0, 1, 0, 1});  // beyond the view's edge
  auto inCanvas = engine::GameObject::Create("UiSprite");
  inCanvas->AddComponent<engine::SpriteRenderer>()->color = {1, 0, 0, 1};
  inCanvas->SetParent(canvas.get());
  inCanvas->transform().SetPosition({-1, 0, 0});  // where the view would show a world sprite
  world.Step();

  const auto target = engine::NewOffscreenTarget(1080, 1920);
  engine::UiRenderer renderer(*target, world.fonts());
  renderer.SetBackground({0, 0, 1, 1});
  renderer.Draw(scene);
  EXPECT_EQ(view->PixelsPerUnit(UiTestWorld::RectOf(*box).worldRect()), 50);

  // From the top-left: the view's middle row is y = 1920 − 200.
  const int row = 1720;
  EXPECT_EQ(target->PixelAt(350, row), kRed) << "world (1, 0), the higher order on top";
  EXPECT_EQ(target->PixelAt(200, row), kGreen) << "world (-2, 0)";
  EXPECT_EQ(target->PixelAt(300, row), kGrey) << "the view's backdrop at the origin";
  EXPECT_EQ(target->PixelAt(800, row), kBlue) << "outside the view nothing is drawn";
  EXPECT_EQ(target->PixelAt(250, row), kGrey) << "a sprite inside the canvas is not the world's";

  view->color = {0, 0, 0, 0};
  renderer.Draw(scene);
  EXPECT_EQ(target->PixelAt(350, row), kRed) << "a clear view still shows the world";
  EXPECT_EQ(target->PixelAt(300, row), kBlue) << "and no backdrop";
}

}  // namespace
