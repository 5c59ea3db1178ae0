// A save killed half-way leaves its temporary file beside the data folder's own file; the next run that
// holds the folder removes such files from the folder and its own subfolders, and only those: nothing a
// running writer holds locked, nothing of another name and nothing in an add-on's folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "host/ProgramHost.h"
#include "support/TestWorld.h"

namespace {

struct LeftFile {
  const char* name;
  const char* path;  // in the data folder
  bool heldByAWriter;
  bool removed;
};

void PrintTo(const LeftFile& row, std::ostream* out) { *out << row.name; }

class AbandonedSavesTest : public ::testing::TestWithParam<LeftFile> {};

TEST_P(AbandonedSavesTest, AreRemovedAtStartWhenTheyHaveTheSaveFormAndNobodyHoldsThem) {
  const LeftFile& row = GetParam();
  TempDir dir;
  const auto left = dir.path() / "data" / row.path;
  std::filesystem::create_directories(left.parent_path());
  std::ofstream(left) << "{";
  const int writer = ::open(left.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  if (row.heldByAWriter) {
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  }

  ProgramHost::Options options;
  options.contentRoot = ADDON_SOURCE_CONTENT_DIR;
  options.paths.dataDir = dir.path() / "data";
  options.exclusiveDataFolder = true;
  const ProgramHost host(std::move(options));
  ::close(writer);

  EXPECT_EQ(std::filesystem::exists(left), !row.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AbandonedSavesTest,
    ::testing::Values(LeftFile{"Preferences", "preferences.json.0123456789abcdef.tmp", false, true},
                      LeftFile{"ConsentAnswer", "consent/answer.json.fedcba9876543210.tmp", false, true},
                      LeftFile{"Language", "localization/language.json.00000000000000ff.tmp", false, true},
                      LeftFile{"HeldByAWriter", "preferences.json.0123456789abcdef.tmp", true, false},
                      LeftFile{"InAnAddonFolder", "addons/castle.zip.0123456789abcdef.tmp", false, false},
                      LeftFile{"CapitalDigits", "preferences.json.0123456789ABCDEF.tmp", false, false},
                      LeftFile{"FifteenDigits", "preferences.json.0123456789abcde.tmp", false, false},
                      LeftFile{"NoDotBeforeTheDigits", "preferences_0123456789abcdef.tmp", false, false},
                      LeftFile{"NoFileName", ".0123456789abcdef.tmp", false, false},
                      LeftFile{"OtherEnding", "preferences.json.0123456789abcdef.temp", false, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
