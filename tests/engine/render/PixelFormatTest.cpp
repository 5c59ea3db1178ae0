/*
 * Draws one scene twice, in the renderer's default pixel format and in RGBA32, and compares the
 * results pixel by pixel with no tolerance. Both draws follow the same single step and share the
 * world and its fonts, so the format is what differs between them. A count of pixels unlike the
 * background keeps two blank pictures from passing as equal.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/media/MediaLoader.h"
#include "engine/media/MediaObjects.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/UiTestWorld.h"
#include "widgets/Texture2DConverterToSprite.h"

namespace {

// Every colour and every alpha across a 64 × 64 picture, so each blend's rounding is met.
std::shared_ptr<engine::Texture> Gradient() {
  // Four bytes a pixel, row by row, alpha last. The colours stop at 252, while alpha runs past 255
  // and wraps: pixel (10, 20) is 40, 80, 60 and 330 % 256 = 74.
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (const int channel : {x * 4, y * 4, (x + y) * 2, (x * 7 + y * 13) % 256})
        pixels.push_back(static_cast<std::uint8_t>(channel));
  return std::make_shared<engine::Texture>(64, 64, std::move(pixels));
}

class PixelFormatTest : public ::testing::TestWithParam<ScreenCase> {};

// The software renderer blends a pair of pictures of one format in one routine whichever the format, and
// pairs of two formats in others that round differently. Drawn in the renderer's own format, a page of
// plain, tinted, translucent, stretched and nine-sliced pictures, filled rectangles, a label and a radial
// fill comes out exactly as in RGBA32 throughout.
TEST_P(PixelFormatTest, ThePictureInTheRenderersFormatIsTheRgba32PictureExactly) {
  const auto& screen = GetParam();
  const std::filesystem::path fixtures = std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ui";
  UiTestWorld world(fixtures, screen.width, screen.height, UiTestWorld::Fonts::Bundled);
  auto canvas = world.AddCanvas("Canvas");
  const auto gradient = Assets::Scripts::Extensions::Texture2DConverterToSprite::Convert(Gradient());
  // Returns the image so the caller can give it a sprite; one left without, like Veil, is a plain
  // filled rectangle.
  const auto addImage = [&](const std::string& name, engine::Rect box, engine::Color color) {
    auto image = UiTestWorld::AddBox(*canvas, name, box.x, box.y, box.width, box.height)->AddComponent<engine::Image>();
    image->color = color;
    return image;
  };
  addImage("Plain", {40, 1700, 64, 64}, {1, 1, 1, 1})->sprite = gradient;
  addImage("Stretched", {140, 1500, 333, 250}, {1, 1, 1, 1})->sprite = gradient;
  addImage("Tinted", {500, 1500, 200, 171}, {0.9f, 0.4f, 0.2f, 0.7f})->sprite = gradient;
  addImage("Shrunk", {760, 1640, 37, 29}, {1, 1, 1, 0.5f})->sprite = gradient;
  addImage("Button", {101.3f, 1103.7f, 777.7f, 233.3f}, {0.3f, 0.8f, 0.5f, 0.9f})->sprite =
      world.content().sprites().ForKey("button");
  // Overlaps the boxes of Stretched, Tinted, Button and Title, so translucent colours are blended
  // over one another and not just over the background.
  addImage("Veil", {0, 900, 1080, 700}, {0.2f, 0.1f, 0.6f, 0.45f});
  auto fill = addImage("Ring", {240, 300, 500, 500}, {1, 1, 1, 1});
  fill->sprite = gradient;
  fill->fillMethod = engine::FillMethod::Radial360;
  fill->fillAmount = 0.6f;
  auto label = UiTestWorld::AddBox(*canvas, "Title", 60, 880, 960, 180)->AddComponent<engine::Label>();
  label->SetText("<b>Castle</b> Замок");
  label->fontSize = 64;
  label->color = {1, 0.9f, 0.3f, 0.8f};
  // Comes after the sprite has been asked for and before the step and the draws that need its
  // pixels.
  world.content().sprites().LoadPending(engine::Media().Pictures());
  world.Step();

  const auto native = engine::NewOffscreenTarget(screen.width, screen.height);
  engine::UiRenderer(*native, world.fonts()).Draw(world.engine().scene());
  const auto rgba = engine::NewOffscreenTarget(screen.width, screen.height, engine::PictureFormat::Rgba32);
  // The format is named twice, for the target and for its renderer, and the two must agree.
  engine::UiRenderer(*rgba, world.fonts(), engine::PictureFormat::Rgba32).Draw(world.engine().scene());

  int differing = 0;
  int drawn = 0;
  std::string first;
  // No box reaches this corner: they span y 300 to 1764 of the canvas's 1920.
  const unsigned int background = rgba->PixelAt(0, 0);
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x) {
      drawn += rgba->PixelAt(x, y) != background ? 1 : 0;
      if (native->PixelAt(x, y) == rgba->PixelAt(x, y)) continue;
      if (differing++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  EXPECT_EQ(differing, 0) << "first at " << first;
  // Veil alone covers 1080 × 700 = 756000 pixels at the reference size, above the quarter, 518400.
  EXPECT_GT(drawn, screen.width * screen.height / 4) << "the page was hardly drawn";
}

// The second screen is half the first each way, so the 64-unit picture drawn pixel for pixel on
// one is shrunk to 32 on the other.
INSTANTIATE_TEST_SUITE_P(PhoneScreens, PixelFormatTest,
                         ::testing::Values(ScreenCase{"Reference1080x1920", 1080, 1920},
                                           ScreenCase{"Small540x960", 540, 960}),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
