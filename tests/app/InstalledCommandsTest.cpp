// The installed add-ons as the command line shows and changes them, run as a user runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/LoadingTestSupport.h"

namespace {

using namespace std::chrono_literals;

// Installs one add-on with the program, then checks what --list-installed, --verify and
// --uninstall print and return. The fixture does the install before each test, in a folder of that
// test's own, and its Run gives every command the same assets and data folders. The table's rows
// damage the stored file in between; the last test removes the add-on twice.
constexpr const char* kKey = "maps/castle.addon";
// The rows below write this size out as 65536, so both have to change together.
constexpr std::size_t kSize = 64 * 1024;

class InstalledCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loading_test::WriteRandomFile(root.path() / "assets" / kKey, kSize);
    // A failed assertion in SetUp keeps the test's body from running on a store without the
    // add-on.
    ASSERT_EQ(Run({"--install", kKey}).exitCode, 0);
  }
  loading_test::ProcessResult Run(std::vector<std::string> arguments) {
    // The program's path must come first, and the shared folders go before the command under test.
    // The vector is a copy, so the caller's list stays as it was.
    arguments.insert(arguments.begin(), {loading_test::ApplicationBinary().string(), "--assets",
                                         (root.path() / "assets").string(), "--data-dir", store().string()});
    return loading_test::RunProcess(arguments, 60s);
  }
  std::filesystem::path store() const { return root.path() / "data"; }

  TempDir root;
};

struct StoredRow {
  const char* name;
  // Gets the path of the stored file, not of the store; null leaves the file intact.
  std::function<void(const std::filesystem::path& stored)> damage;
  std::string listed;
  int verifyExit;
  std::string verified;
};

void PrintTo(const StoredRow& row, std::ostream* stream) { *stream << row.name; }

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class InstalledCommandsTable : public InstalledCommandsTest, public ::testing::WithParamInterface<StoredRow> {};

TEST_P(InstalledCommandsTable, ListAndVerifySayWhatTheFileIs) {
  const StoredRow& row = GetParam();
  if (row.damage) row.damage(store() / kKey);

  const auto listed = Run({"--list-installed"});
  // Listing succeeds even when it reports a damaged file; only --verify turns damage into exit
  // code 1.
  EXPECT_EQ(listed.exitCode, 0);
  EXPECT_EQ(listed.out, row.listed);
  const auto verified = Run({"--verify"});
  EXPECT_EQ(verified.exitCode, row.verifyExit);
  EXPECT_EQ(verified.out, row.verified);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InstalledCommandsTable,
    ::testing::Values(StoredRow{"Intact", nullptr, "maps/castle.addon\t65536\tinstalled\n", 0, ""},
                      StoredRow{"Truncated", [](const auto& stored) { std::filesystem::resize_file(stored, 10); },
                                "maps/castle.addon\t10\tdamaged\n", 1,
                                "maps/castle.addon: it has 10 bytes, the record 65536\n"},
                      StoredRow{"Missing", [](const auto& stored) { std::filesystem::remove(stored); },
                                "maps/castle.addon\t0\tdamaged\n", 1, "maps/castle.addon: the file is missing\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(InstalledCommandsTest, UninstallRemovesTheFileAndItsEntryOnce) {
  const auto removed = Run({"--uninstall", kKey});
  EXPECT_EQ(removed.exitCode, 0);
  EXPECT_EQ(removed.out, "Removed maps/castle.addon\n");
  EXPECT_FALSE(std::filesystem::exists(store() / kKey));
  EXPECT_EQ(Run({"--list-installed"}).out, "");

  // The second run finds no entry and must fail, which shows that the first removed the entry
  // along with the file.
  const auto again = Run({"--uninstall", kKey});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_EQ(again.out, "maps/castle.addon is not installed\n");
}

}  // namespace
