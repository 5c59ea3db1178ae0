#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/media/MediaLoader.h"
#include "engine/media/MediaObjects.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Image.h"
#include "support/UiTestWorld.h"

namespace {

class NineSliceDrawingTest : public ::testing::TestWithParam<ScreenCase> {};

// The fixture's white nine-sliced button on a blue background, at a size and place that fall between
// pixels at every scale: inside its rounded corners every pixel on the lines through its middle and across
// its slice edges must be the button's white, with no gap through which the background shows.
TEST_P(NineSliceDrawingTest, AStretchedNineSliceSpriteHasNoSeamsAtAnyScale) {
  const auto& screen = GetParam();
  const std::filesystem::path fixtures = std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ui";
  UiTestWorld world(fixtures, screen.width, screen.height, UiTestWorld::Fonts::Bundled);
  auto canvas = world.AddCanvas("Canvas");
  auto button = UiTestWorld::AddBox(*canvas, "Button", 101.3f, 403.7f, 777.7f, 233.3f);
  auto image = button->AddComponent<engine::Image>();
  image->sprite = world.content().sprites().ForKey("button");
  world.content().sprites().LoadPending(engine::Media().Pictures());
  world.Step();

  const auto target = engine::NewOffscreenTarget(screen.width, screen.height);
  engine::UiRenderer renderer(*target, world.fonts());
  renderer.SetBackground({0, 0, 1, 1});
  renderer.Draw(world.engine().scene());

  // Screen pixels of the button, from the top-left; 24 canvas units inside its edges clears the corners.
  const engine::Rect rect = UiTestWorld::RectOf(*button).worldRect();
  const float scale = rect.width / 777.7f;
  const float inset = 24 * scale;
  const int left = static_cast<int>(std::ceil(rect.x + inset));
  const int right = static_cast<int>(std::floor(rect.xMax() - inset));
  const int top = static_cast<int>(std::ceil(static_cast<float>(screen.height) - rect.yMax() + inset));
  const int bottom = static_cast<int>(std::floor(static_cast<float>(screen.height) - rect.y - inset));
  int seams = 0;
  std::string first;
  auto checkWhite = [&](int x, int y) {
    const unsigned int pixel = target->PixelAt(x, y);
    if ((pixel >> 24) >= 0xF0 && ((pixel >> 16) & 0xFF) >= 0xF0) return;
    if (seams++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  };
  // The lines cross the slices' edges, 44 canvas units from each side, and run through the middle.
  const int sliceRows[] = {top, static_cast<int>(std::lround(top + 44 * scale - inset)), (top + bottom) / 2,
                           static_cast<int>(std::lround(bottom - 44 * scale + inset)), bottom};
  const int sliceColumns[] = {left, static_cast<int>(std::lround(left + 44 * scale - inset)), (left + right) / 2,
                              static_cast<int>(std::lround(right - 44 * scale + inset)), right};
  for (const int y : sliceRows)
    for (int x = left; x <= right; ++x) checkWhite(x, y);
  for (const int x : sliceColumns)
    for (int y = top; y <= bottom; ++y) checkWhite(x, y);
  EXPECT_EQ(seams, 0) << "background shows through the button, first at " << first;
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, NineSliceDrawingTest,
                         ::testing::Values(ScreenCase{"Small412x915", 412, 915},
                                           ScreenCase{"Reference1080x1920", 1080, 1920},
                                           ScreenCase{"Tall720x1600", 720, 1600},
                                           ScreenCase{"Dense1440x3120", 1440, 3120}),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
