// The nine-slice settings beside a sprite's picture, as a careless author writes them: each fails at load as
// content files do, with the file, the JSON-pointer place and what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/media/MediaLoader.h"
#include "engine/render/Sprite.h"
#include "support/TestWorld.h"

namespace {

// A row with no parts stands for settings that must load, so leaving out the expected text of a
// failing row turns it into a test of success.
struct SettingsRow {
  const char* name;
  std::string settings;            // sprites/ui/button.json beside a 128 × 128 picture
  std::vector<std::string> parts;  // in the error, in this order; none: it loads
};

void PrintTo(const SettingsRow& row, std::ostream* stream) { *stream << row.name; }

class SpriteSettingsTable : public ::testing::TestWithParam<SettingsRow> {};

TEST_P(SpriteSettingsTable, FailsAtLoadWithTheFileThePlaceAndWhatWasExpected) {
  const SettingsRow& row = GetParam();
  TempDir root;
  // Neither copy_file nor ofstream creates parent folders, so the tree has to exist first.
  std::filesystem::create_directories(root.path() / "sprites/ui");
  std::filesystem::copy_file(std::filesystem::path(ADDON_TEST_FIXTURES_DIR) / "ui/sprites/button.png",
                             root.path() / "sprites/ui/button.png");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the library reads it.
  std::ofstream(root.path() / "sprites/ui/button.json", std::ios::binary) << row.settings;
  const engine::ContentFolder folder(root.path());
  engine::SpriteLibrary sprites(folder);
  const auto sprite = sprites.ForKey("ui/button");

  // Stays in place when no ContentError is thrown. A row that expects an error but loads then
  // fails below, because its parts do not occur in this text.
  std::string message = "(loaded)";
  try {
    sprites.LoadPending(engine::Media().Pictures());
  } catch (const engine::ContentError& error) {
    message = error.what();
  }

  if (row.parts.empty()) {
    EXPECT_EQ(message, "(loaded)");
    EXPECT_TRUE(sprite->IsLoaded());
  }
  // The search resumes behind the last part found, so parts in the wrong order fail. A missing
  // part leaves the position alone, and the parts after it are still checked.
  std::size_t from = 0;
  for (const auto& part : row.parts) {
    const auto at = message.find(part, from);
    EXPECT_NE(at, std::string::npos) << "expected «" << part << "» in\n" << message;
    if (at != std::string::npos) from = at + part.size();
  }
  EXPECT_FALSE(engine::HoldsControlCharacter(message)) << message;
}

// Border places count from 0, so "wide" is /border/1. Entries 0 and 2 share one direction: 100 +
// 100 = 200 pixels do not fit in 128. 1e400 is valid JSON but lies beyond a double's largest
// value, about 1.8e308. The malformed text is 17 characters long, so the error is placed at column
// 18, just past its end.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpriteSettingsTable,
    ::testing::Values(
        SettingsRow{"Good", R"({"pixelsPerUnit": 50, "border": [44, 44, 44, 44]})", {}},
        SettingsRow{"BorderOfText",
                    R"({"border": [44, "wide", 44, 44]})",
                    {"sprites/ui/button.json: at /border/1: expected pixels from 0 to 128, the picture's height"}},
        SettingsRow{"BorderBeyondADouble",
                    R"({"border": [1e400, 0, 0, 0]})",
                    {"sprites/ui/button.json: at /border/0: expected a number a double can hold"}},
        SettingsRow{
            "BordersOverlapping",
            R"({"border": [100, 0, 100, 0]})",
            {"sprites/ui/button.json: at /border: expected borders that fit together in the 128 × 128 picture"}},
        SettingsRow{"PixelsPerUnitOfText",
                    R"({"pixelsPerUnit": "many"})",
                    {"sprites/ui/button.json: at /pixelsPerUnit: expected a number of pixels per unit"}},
        SettingsRow{"UnknownKey",
                    R"({"boder": [1, 1, 1, 1]})",
                    {"sprites/ui/button.json: at /boder: expected pixelsPerUnit or border, not 'boder'"}},
        SettingsRow{
            "Malformed", R"({"border": [1, 1,)", {"sprites/ui/button.json: at line 1, column 18: malformed JSON"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
