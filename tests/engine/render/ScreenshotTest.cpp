#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/media/MediaObjects.h"
#include "engine/media/Window.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Screen.h"
#include "support/UiTestWorld.h"
#include "support/VirtualDisplay.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgba {
  int r, g, b, a;
};
Rgba Unpack(unsigned int pixel) {
  return {static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
          static_cast<int>(pixel & 0xFF)};
}

// The fixture scene (a red top bar, a green nine-sliced button with a Cyrillic label, a hidden yellow
// cover) loaded on a 540 × 960 screen; each test draws it through one path and probes the picture.
class ProbeScene {
 public:
  ProbeScene()
      : world(std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ui", kWidth, kHeight, UiTestWorld::Fonts::Bundled) {
    world.LoadScene("probe_scene.json");
    world.Step();
  }
  UiTestWorld world;
};

// Probes that prove the scene was drawn, not a golden image: `pixel(x, y)` reads from the top-left.
template <class Pixel>
void ExpectProbeSceneDrawn(Pixel pixel) {
  const Rgba bar = Unpack(pixel(270, 50));
  EXPECT_GT(bar.r, 240);
  EXPECT_LT(bar.g, 15);
  EXPECT_LT(bar.b, 15);
  const Rgba background = Unpack(pixel(20, 700));
  EXPECT_NEAR(background.r, 26, 3);
  EXPECT_NEAR(background.b, 77, 3);
  const Rgba button = Unpack(pixel(100, 430));
  EXPECT_LT(button.r, 15);
  EXPECT_GT(button.g, 240);
  const Rgba corner = Unpack(pixel(71, 406));  // outside the button's rounded corner: the background
  EXPECT_LT(corner.g, 100);
  int textPixels = 0;  // white glyphs on the green button
  for (int y = 430; y < 530; ++y)
    for (int x = 120; x < 420; ++x) {
      const Rgba p = Unpack(pixel(x, y));
      if (p.r > 200 && p.b > 200) ++textPixels;
    }
  EXPECT_GT(textPixels, 300);
}

TEST(ScreenshotTest, HeadlessDrawingNeedsNoDisplayAndWritesAPicture) {
  const char* display = std::getenv("DISPLAY");
  const std::optional<std::string> saved = display ? std::optional<std::string>(display) : std::nullopt;
  unsetenv("DISPLAY");
  {
    ProbeScene scene;
    const auto target = engine::NewOffscreenTarget(kWidth, kHeight);
    engine::UiRenderer renderer(*target, scene.world.fonts());
    renderer.Draw(scene.world.engine().scene());
    ExpectProbeSceneDrawn([&](int x, int y) { return target->PixelAt(x, y); });

    const auto file = scene.world.dataDir() / "shots" / "probe.png";
    engine::SavePng(*target, file);
    const auto reread = engine::LoadPicture(file);
    EXPECT_EQ(reread->width(), kWidth);
    EXPECT_EQ(reread->height(), kHeight);
  }
  if (saved) setenv("DISPLAY", saved->c_str(), 1);
}

// The X client libraries and the session bus that SDL's video start-up loads keep a few process-lifetime
// allocations of their own; they are not ours to free, so the leak checker skips what they allocate.
class ThirdPartyAllocations {
 public:
  ThirdPartyAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~ThirdPartyAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  ThirdPartyAllocations(const ThirdPartyAllocations&) = delete;
  ThirdPartyAllocations& operator=(const ThirdPartyAllocations&) = delete;
};

TEST(ScreenshotTest, AWindowOnAVirtualDisplayShowsTheScene) {
  VirtualDisplay xvfb;
  if (xvfb.display().empty()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb); the window test needs it";
  setenv("DISPLAY", xvfb.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  ThirdPartyAllocations unchecked;
  {
    ProbeScene scene;
    engine::Screen screen;
    engine::Window window("probe", std::filesystem::path(ADDON_SOURCE_CONTENT_DIR) / "sprites" / "ui" / "button.png",
                          kWidth, kHeight, {}, screen);
    ASSERT_EQ(screen.width(), kWidth);
    engine::UiRenderer renderer(window.target(), scene.world.fonts());
    renderer.Draw(scene.world.engine().scene());
    const auto file = scene.world.dataDir() / "window.png";
    engine::SavePng(window.target(), file);
    const auto picture = engine::LoadPicture(file);
    ASSERT_EQ(picture->width(), kWidth);
    ExpectProbeSceneDrawn([&](int x, int y) {
      const auto* p =
          picture->pixels().data() + (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
      return (static_cast<unsigned>(p[0]) << 24) | (static_cast<unsigned>(p[1]) << 16) |
             (static_cast<unsigned>(p[2]) << 8) | p[3];
    });
  }
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
