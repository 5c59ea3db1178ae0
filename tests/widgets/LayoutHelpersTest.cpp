/*
 * Checks three layout helpers by their numbers. The safe-area fitter runs in a UiTestWorld, where
 * a step must pass before its anchors can be read; the sprite converter and the image's aspect
 * fitting work on objects built directly, with no world around them.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "support/UiTestWorld.h"
#include "widgets/SafeZoneFitter.h"
#include "widgets/Texture2DConverterToSprite.h"

namespace {

TEST(SafeZoneFitterTest, AnchorsCoverTheSafeAreaOfTheScreen) {
  // Insets become fractions of the screen, with y running upwards, so a top inset lowers
  // anchorMax.y and a bottom one raises anchorMin.y. In the last row 100 / 2000 gives 0.05, (2000
  // − 50) / 2000 gives 0.975 and 40 / 1000 gives 0.04.
  struct Case {
    int width, height, left, top, right, bottom;
    engine::Vector2 anchorMin, anchorMax;
  } cases[] = {
      {1080, 2340, 0, 120, 0, 0, {0, 0}, {1, 2220.0f / 2340.0f}},  // a notch at the top
      {1080, 1920, 0, 0, 0, 0, {0, 0}, {1, 1}},
      {2000, 1000, 100, 0, 50, 40, {0.05f, 0.04f}, {0.975f, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    UiTestWorld world(ADDON_SOURCE_CONTENT_DIR, c.width, c.height);
    world.screen().SetSafeAreaInsets(c.left, c.top, c.right, c.bottom);
    auto canvas = world.AddCanvas("Canvas");
    auto safe = UiTestWorld::AddBox(*canvas, "Safe", 0, 0, 0, 0);
    auto& rect = UiTestWorld::RectOf(*safe);
    rect.pivot = {0.5f, 0.5f};
    safe->AddComponent<SafeZoneFitter>();
    world.Step();
    EXPECT_FLOAT_EQ(rect.anchorMin.x, c.anchorMin.x);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, c.anchorMin.y);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, c.anchorMax.x);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, c.anchorMax.y);
    // With zero offsets the rectangle is exactly the safe area, in screen pixels.
    const auto world_rect = rect.worldRect();
    const auto area = world.screen().safeArea();
    EXPECT_NEAR(world_rect.x, area.x, 0.05f);
    EXPECT_NEAR(world_rect.y, area.y, 0.05f);
    EXPECT_NEAR(world_rect.width, area.width, 0.05f);
    EXPECT_NEAR(world_rect.height, area.height, 0.05f);
  }
}

TEST(TextureConverterTest, SpriteOfTheWholeTextureAtAHundredPixelsPerUnit) {
  const auto texture = engine::Texture::Filled(512, 256, 0xFF8800FF);
  const auto sprite = Assets::Scripts::Extensions::Texture2DConverterToSprite::Convert(texture);
  // The sprite must hold the same texture object, not an equal copy.
  EXPECT_EQ(sprite->texture(), texture);
  EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 512, 256}));
  EXPECT_EQ(sprite->pivot(), (engine::Vector2{0.5f, 0.5f}));
  // 512 pixels at 100 per unit make 5.12 units.
  EXPECT_FLOAT_EQ(sprite->boundsSize().x, 5.12f);
  EXPECT_FLOAT_EQ(sprite->boundsSize().y, 2.56f);
  EXPECT_TRUE(sprite->border().IsEmpty());
}

TEST(ImageTest, PreserveAspectCentresTheSpriteInsideItsRectangle) {
  auto object = engine::GameObject::Create<engine::RectTransform>("Image");
  UiTestWorld::RectOf(*object).sizeDelta = {400, 400};
  auto image = object->AddComponent<engine::Image>();
  image->sprite =
      Assets::Scripts::Extensions::Texture2DConverterToSprite::Convert(engine::Texture::Filled(200, 100, 0));
  EXPECT_EQ(image->drawRect(), (engine::Rect{-200, -200, 400, 400}));
  // A 200 × 100 sprite fits the 400 × 400 box at twice its size, 400 × 200, so centring it moves
  // the lower edge from −200 to −100.
  image->preserveAspect = true;
  EXPECT_EQ(image->drawRect(), (engine::Rect{-200, -100, 400, 200}));
}

}  // namespace
