#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>

#include "engine/media/MediaLoader.h"
#include "engine/media/MediaObjects.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Image.h"
#include "support/UiTestWorld.h"

namespace {

struct FillCase {
  std::string name;
  float amount;
  bool textured;
};

void PrintTo(const FillCase& fill, std::ostream* out) { *out << fill.name; }

class RadialFillTest : public ::testing::TestWithParam<FillCase> {};

// A white 600 × 600 image on a black screen, one unit a pixel, filled to the row's amount. Probes halfway
// out from the centre at the middle of each eighth of the turn, clockwise from the top: an eighth is
// drawn exactly when the fill has passed its middle.
TEST_P(RadialFillTest, ARadialFillDrawsItsShareOfATurnClockwiseFromTheTop) {
  const auto& fill = GetParam();
  const std::filesystem::path fixtures = std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ui";
  UiTestWorld world(fixtures, 1080, 1920, UiTestWorld::Fonts::Bundled);
  auto canvas = world.AddCanvas("Canvas");
  auto ring = UiTestWorld::AddBox(*canvas, "Ring", 240, 660, 600, 600);
  auto image = ring->AddComponent<engine::Image>();
  image->fillMethod = engine::FillMethod::Radial360;
  image->fillAmount = fill.amount;
  if (fill.textured) image->sprite = world.content().sprites().ForKey("button");
  world.content().sprites().LoadPending(engine::Media().Pictures());
  world.Step();

  const auto target = engine::NewOffscreenTarget(1080, 1920);
  engine::UiRenderer(*target, world.fonts()).Draw(world.engine().scene());

  for (int eighth = 0; eighth < 8; ++eighth) {
    const double share = (eighth + 0.5) / 8;
    const double angle = share * 2 * std::numbers::pi;
    const int x = static_cast<int>(std::lround(540 + 150 * std::sin(angle)));
    const int y = static_cast<int>(std::lround(960 - 150 * std::cos(angle)));  // from the top
    const bool drawn = (target->PixelAt(x, y) >> 24) > 0xF0;
    EXPECT_EQ(drawn, share < fill.amount)
        << "the eighth at " << share << " of the turn, pixel (" << x << ", " << y << ")";
  }
  // The sprite's clear corners stay clear, however much of the turn is shown.
  if (fill.textured) {
    for (const auto& [x, y] : {std::pair{243, 663}, std::pair{836, 663}, std::pair{243, 1256}, std::pair{836, 1256}})
      EXPECT_EQ(target->PixelAt(x, y) >> 8, 0u) << "pixel (" << x << ", " << y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Amounts, RadialFillTest,
                         ::testing::Values(FillCase{"Empty", 0, false}, FillCase{"AQuarter", 0.25f, false},
                                           FillCase{"JustPastHalf", 0.57f, false}, FillCase{"Most", 0.9f, false},
                                           FillCase{"Full", 1, false}, FillCase{"ThreeQuartersOfASprite", 0.75f, true},
                                           FillCase{"MostOfASprite", 0.95f, true}, FillCase{"AFullSprite", 1, true}),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
