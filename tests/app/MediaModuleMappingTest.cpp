// Only a run that lays out, draws or plays anything maps the media module: the dynamic loader's own record of the
// files it opens says which.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace {

struct MappingCase {
  const char* name;
  std::string options;  // run in a folder holding assets/maps/castle.addon
  bool mapsMedia;
};

class MediaModuleMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(MediaModuleMappingTest, OnlyARunThatNeedsTheMediaLibrariesLoadsThem) {
  const MappingCase& row = GetParam();
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "assets" / "maps");
  std::ofstream(dir.path() / "assets" / "maps" / "castle.addon") << "a packaged add-on";
  const auto record = dir.path() / "loader.txt";
  const std::string command = "cd " + ShellQuoted(dir.path().string()) + " && LD_DEBUG=files timeout -s KILL 60 " +
                              ShellQuoted(ADDON_APPLICATION_BINARY) + " --data-dir " +
                              ShellQuoted((dir.path() / "data").string()) + " " + row.options + " >/dev/null 2>" +
                              ShellQuoted(record.string());
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFileText(record);
  const std::string opened = ReadFileText(record);
  ASSERT_NE(opened.find("file=libc.so"), std::string::npos) << "the loader kept no record:\n" << opened;
  EXPECT_EQ(opened.find("libaddon-media.so") != std::string::npos, row.mapsMedia) << opened;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MediaModuleMappingTest,
    ::testing::Values(MappingCase{"InstallOfALocalFile", "--install maps/castle.addon --assets assets", false},
                      // Labels are measured with the bundled fonts, as they are drawn, pictures or not.
                      MappingCase{"HeadlessSceneRun", "--headless --frames 3", true},
                      MappingCase{"HeadlessSceneRunWithAPicture", "--headless --frames 3 --screenshot shot.png", true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
