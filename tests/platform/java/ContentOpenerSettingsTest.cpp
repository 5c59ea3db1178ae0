/*
 * Checks how the content opener's settings are read from JSON: the shipped file must give the
 * expected values, and broken files must be refused. Each broken row is written to a temporary
 * folder and read back, and the ContentError has to name the place of the mistake.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentError.h"
#include "platform/java/ContentOpenerSettings.h"
#include "support/TestWorld.h"

namespace {

using platform::java::ContentOpenerSettings;

TEST(ContentOpenerSettingsTest, TheShippedFileOpensWithXdgOpen) {
  const auto settings =
      ContentOpenerSettings::Read(std::filesystem::path(ADDON_SOURCE_CONTENT_DIR) / "settings" / "content_opener.json");
  EXPECT_EQ(settings.program, "xdg-open");
  EXPECT_TRUE(settings.arguments.empty());
  EXPECT_EQ(settings.noHandlerExitStatuses, (std::vector<int>{3, 4}));
  EXPECT_EQ(settings.longestWait, engine::Milliseconds(10'000));
}

// The place is the path from the root of the JSON to the faulty value, with list positions counted
// from 0.
struct Row {
  const char* name;
  const char* text;
  const char* place;
};

void PrintTo(const Row& row, std::ostream* stream) { *stream << row.name; }

class BrokenOpenerSettings : public ::testing::TestWithParam<Row> {};

TEST_P(BrokenOpenerSettings, FailNamingThePlace) {
  TempDir folder;
  const auto file = folder.path() / "content_opener.json";
  // The temporary stream closes at the end of the statement, so the whole text is on disk before
  // it is read.
  std::ofstream(file) << GetParam().text;
  try {
    ContentOpenerSettings::Read(file);
    FAIL() << "read without error";
  } catch (const engine::ContentError& error) {
    // Only the place is looked for, so the rest of the message may be reworded freely.
    EXPECT_NE(std::string(error.what()).find(GetParam().place), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenOpenerSettings,
    ::testing::Values(Row{"NoProgram", R"({"arguments": []})", "/program"},
                      Row{"EmptyProgram", R"({"program": ""})", "/program"},
                      Row{"ArgumentNotText", R"({"program": "xdg-open", "arguments": ["a", 2]})", "/arguments/1"},
                      Row{"ArgumentWithNul", R"({"program": "xdg-open", "arguments": ["a\u0000b"]})", "/arguments/0"},
                      Row{"StatusZeroIsSuccess", R"({"program": "xdg-open", "noHandlerExitStatuses": [0]})",
                          "/noHandlerExitStatuses/0"},
                      Row{"WaitTooLong", R"({"program": "xdg-open", "longestWaitMs": 600000})", "/longestWaitMs"},
                      Row{"UnknownKey", R"({"program": "xdg-open", "shell": true})", "/shell"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
