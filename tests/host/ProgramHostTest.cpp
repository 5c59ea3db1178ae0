#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/media/MediaObjects.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "host/ProgramHost.h"
#include "platform/AdSdks.h"
#include "platform/analytics/Analytics.h"
#include "platform/desktop/localization/Localization.h"
#include "support/TestWorld.h"

namespace {

ProgramHost::Options TestOptions(const TempDir& dir) {
  ProgramHost::Options options;
  options.contentRoot = ADDON_SOURCE_CONTENT_DIR;
  options.paths.dataDir = dir.path() / "data";
  return options;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// As the program runs headless with pictures: the scene drawn offscreen when a picture is due, and the
// analytics kept in the data folder.
TEST(ProgramHostTest, AnOffscreenRunWritesItsPicturesWhenDueAndKeepsAnalyticsInTheDataFolder) {
  TempDir dir;
  auto options = TestOptions(dir);
  options.keepsRecords = true;
  options.ui = true;
  options.display = ProgramHost::Display::Offscreen;
  const auto picture = dir.path() / "shot.png";
  std::vector<double> askedAt;
  options.picturesDue = [&](double now) {
    askedAt.push_back(now);
    return askedAt.size() == 3 ? std::vector{picture} : std::vector<std::filesystem::path>{};
  };
  options.scene = "scene.json";
  ProgramHost host(std::move(options));
  host.analytics().ReportError("kept", "");

  for (int frame = 0; frame < 2; ++frame) host.engine().Frame(engine::Seconds(0.25));
  EXPECT_FALSE(std::filesystem::exists(picture));
  host.engine().Frame(engine::Seconds(0.25));
  ASSERT_TRUE(std::filesystem::is_regular_file(picture));
  const auto shot = engine::LoadPicture(picture);
  const auto& pixels = shot->pixels();
  bool shows = false;  // some pixel other than the first one's colour: the scene, not a blank background
  for (std::size_t i = 4; i + 4 <= pixels.size() && !shows; i += 4)
    shows = !std::equal(pixels.begin(), pixels.begin() + 4, pixels.begin() + static_cast<std::ptrdiff_t>(i));
  EXPECT_TRUE(shows);
  EXPECT_EQ(askedAt, (std::vector{0.25, 0.5, 0.75}));
  EXPECT_NE(ReadFile(host.paths().persistentDataPath / "analytics.jsonl").find("\"kept\""), std::string::npos);
}

// The SDK stand-ins are a service when their settings are given, and their overlay goes above each scene.
TEST(ProgramHostTest, TheAdSdksAndTheirOverlayComeWithTheirSettings) {
  for (const bool withAds : {false, true}) {
    SCOPED_TRACE(withAds ? "with ad networks" : "without");
    TempDir dir;
    auto options = TestOptions(dir);
    if (withAds) options.adNetworks = ADDON_TEST_FIXTURES_DIR "/ads/facade/ad_networks.json";
    ProgramHost host(std::move(options));
    EXPECT_EQ(host.engine().FindService<platform::AdSdks>() != nullptr, withAds);
    host.LoadScene("scene.json");
    EXPECT_EQ(host.engine().scene().Find("AdSdkOverlay") != nullptr, withAds);
    EXPECT_NE(host.engine().scene().Find("Canvas"), nullptr);
  }
}

// The language tables of the content, started from the system locale, with the choice kept in the data folder
// for the next run; content without tables has none.
TEST(ProgramHostTest, TheLanguageStartsFromTheLocaleAndAChoiceIsKeptInTheDataFolder) {
  TempDir dir;
  auto options = TestOptions(dir);
  options.systemLocale = "ru_RU.UTF-8";
  {
    ProgramHost host(options);
    ASSERT_NE(host.localization(), nullptr);
    EXPECT_EQ(host.localization()->CurrentLanguage(), "Russian");
    EXPECT_EQ(host.localization()->Translate("AddonInstaller/DownloadIsCompleted"), "Установка завершена");
    host.localization()->SetCurrentLanguage("English");
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "data" / "localization" / "language.json"));
  EXPECT_EQ(ProgramHost(options).localization()->CurrentLanguage(), "English");

  options.contentRoot = ADDON_TEST_FIXTURES_DIR "/shell";
  options.paths.identifier = "test.addon.catalog";
  EXPECT_EQ(ProgramHost(options).localization(), nullptr);
}

TEST(ProgramHostTest, OptionsThatCannotWorkAreRefusedBeforeAnythingIsBuilt) {
  TempDir dir;
  auto pictures = TestOptions(dir);
  pictures.picturesDue = [](double) { return std::vector<std::filesystem::path>{}; };
  EXPECT_THROW(ProgramHost{pictures}, std::logic_error) << "pictures need a display";
  auto window = TestOptions(dir);
  window.display = ProgramHost::Display::Window;
  EXPECT_THROW(ProgramHost{window}, std::logic_error) << "a window needs its opener";
}

struct DrawingCase {
  const char* name;
  ProgramHost::Display display;
  bool bundledFonts;
  bool fontsExpected;
  bool spritesPrepared;
  bool unopenedPagesRead;
};

class ProgramHostDrawingTest : public ::testing::TestWithParam<DrawingCase> {};

// A headless run without pictures lays its labels out with the bundled fonts, as drawn, but prepares no
// sprite: only drawing needs them (and a drawing run decodes each one's pixels when it is first drawn). Nor
// does it read the pages it has not opened (whose sprites it never learns of); a run that draws reads them all
// with the scene, to prepare their sprites in one go.
TEST_P(ProgramHostDrawingTest, FontsSpritesAndPagesComeWithWhatTheRunDraws) {
  const auto& row = GetParam();
  TempDir dir;
  auto options = TestOptions(dir);
  options.ui = true;
  options.bundledFonts = row.bundledFonts;
  options.display = row.display;
  options.scene = "scene.json";
  ProgramHost host(std::move(options));
  EXPECT_EQ(host.fonts() != nullptr, row.fontsExpected);
  EXPECT_EQ(host.content().sprites().ForKey("ui/button")->IsLoaded(), row.spritesPrepared);
  EXPECT_EQ(host.content().sprites().Find("ui/button_green") != nullptr, row.unopenedPagesRead)
      << "the installer page's button";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramHostDrawingTest,
    ::testing::Values(DrawingCase{"NoFonts", ProgramHost::Display::None, false, false, false, false},
                      DrawingCase{"LaidOutWithoutPictures", ProgramHost::Display::None, true, true, false, false},
                      DrawingCase{"Offscreen", ProgramHost::Display::Offscreen, false, true, true, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
