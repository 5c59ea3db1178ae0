// preferences.json as a killed run, a careless user or a hostile one leaves it: the preferences start
// empty at once, one bounded line names the file and what is wrong, and whatever was there is kept aside,
// every earlier copy with it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/runtime/Preferences.h"
#include "support/TestFiles.h"

namespace engine {
namespace {

// One way of spoiling the file and what must come of it. `prepare` runs before any Preferences
// exists and gets the exact path that will be opened, while `keptAside` gets the path with
// `.broken` added.
struct HostileRow {
  const char* name;
  std::function<void(const std::filesystem::path& file)> prepare;
  std::string said;  // a part of the logged line after the file's name
  std::function<bool(const std::filesystem::path& aside)> keptAside;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const HostileRow& row, std::ostream* stream) { *stream << row.name; }

class PreferencesHostileFileTable : public ::testing::TestWithParam<HostileRow> {};

TEST_P(PreferencesHostileFileTable, StartsEmptyAtOnceNamesTheFileAndKeepsItAside) {
  const HostileRow& row = GetParam();
  test::ScratchDirectory folder;
  const auto file = folder / "preferences.json";
  row.prepare(file);
  // Capturing starts after `prepare` and before the constructor, so the single entry expected
  // below can only come from opening the file.
  LogCapture log;

  Preferences preferences(file);

  const auto entries = log.Entries();
  // A fatal check, because entries[0] is read next and would be out of bounds on an empty log.
  ASSERT_EQ(entries.size(), 1u);
  const std::string& line = entries[0].message;
  // rfind with position 0 can match only at the start of the line, which makes this a test of the
  // prefix and not a search.
  EXPECT_EQ(line.rfind("Preferences: " + file.string() + ": at ", 0), 0u) << line;
  EXPECT_NE(line.find(row.said), std::string::npos) << "expected «" << row.said << "» in\n" << line;
  // This also bounds the row with a million digits, whose offending value must not be quoted
  // whole.
  EXPECT_LE(line.size(), 2300u) << "one line of bounded length";
  EXPECT_FALSE(HoldsControlCharacter(line)) << line;
  EXPECT_TRUE(row.keptAside(folder / "preferences.json.broken"));
  preferences.SetInt("k", 1);
  // symlink_status does not follow links. In the LinkToAHugeFile row, a save through a link still
  // in place would leave a link here and fail the check.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << "saved as a file of its own";
  // A second instance reads the path again, so the value must have reached the disk during SetInt
  // while the first instance is still alive.
  EXPECT_EQ(Preferences(file).GetInt("k"), 1);
}

bool IsRegularFile(const std::filesystem::path& aside) { return std::filesystem::is_regular_file(aside); }

// The rows fail at different stages: the kind of file, its size, its syntax or depth, and then the
// values of its entries. Opening a FIFO for reading normally blocks until a writer appears, so the
// Fifo row would hang if the kind were not checked first.
INSTANTIATE_TEST_SUITE_P(
    Rows, PreferencesHostileFileTable,
    ::testing::Values(HostileRow{"Fifo", [](const auto& file) { ::mkfifo(file.c_str(), 0644); },
                                 "the file is a FIFO, not a regular file",
                                 [](const auto& aside) { return std::filesystem::is_fifo(aside); }},
                      HostileRow{"LinkToAHugeFile",
                                 [](const auto& file) {
                                   const auto huge = file.parent_path() / "elsewhere.json";
                                   test::WriteFile(huge, "{}");
                                   // Growing the file fills it with zero bytes up to 64 MiB, 64
                                   // times the limit, without writing them out from here.
                                   std::filesystem::resize_file(huge, 64 * 1024 * 1024);
                                   // The link is what must move aside, which `is_symlink`
                                   // confirms; its target stays where it is.
                                   std::filesystem::create_symlink(huge, file);
                                 },
                                 "the file is larger than the limit of 1 MiB",
                                 [](const auto& aside) { return std::filesystem::is_symlink(aside); }},
                      HostileRow{"LargerThanTheLimit",
                                 [](const auto& file) {
                                   test::WriteFile(file, "{}");
                                   std::filesystem::resize_file(file, 64 * 1024 * 1024);
                                 },
                                 "the file is larger than the limit of 1 MiB", IsRegularFile},
                      HostileRow{"MillionDigitNumber",
                                 [](const auto& file) {
                                   // The number is 1 followed by a million zeros, far above the
                                   // largest double of about 1.8e308. The whole file stays under
                                   // the 1,048,576 bytes of 1 MiB, so it gets past the size limit
                                   // and fails on the number.
                                   test::WriteFile(file, R"({"k": {"type": "float", "value": 1)" +
                                                             std::string(1'000'000, '0') + "}}");
                                 },
                                 "at /k/value: expected a number a double can hold", IsRegularFile},
                      HostileRow{"NulInAKey",
                                 [](const auto& file) {
                                   // In a raw string the escapes reach the file as JSON text, and
                                   // the NUL and the newline exist only once the key is decoded.
                                   // The logged path must escape them again.
                                   test::WriteFile(file, R"({"k\u0000\n": {"type": "colour", "value": 1}})");
                                 },
                                 "at /k\\x00\\n/type: expected int, float or string, not 'colour'", IsRegularFile},
                      HostileRow{"DeepNesting",
                                 [](const auto& file) {
                                   // These 200,000 bytes pass the size limit, so the depth limit
                                   // has to stop them. A parser recursing once per bracket could
                                   // run out of stack.
                                   test::WriteFile(file, std::string(100'000, '[') + std::string(100'000, ']'));
                                 },
                                 "nested deeper than 128 levels", IsRegularFile}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PreferencesBrokenCopiesTest, EachCorruptFileIsKeptBesideTheOnesSetAsideBefore) {
  test::ScratchDirectory folder;
  const auto file = folder / "preferences.json";
  LogCapture log;
  const std::vector<std::string> runs = {"first torn run", "second torn run", "third torn run"};
  for (const auto& contents : runs) {
    // The constructor in the previous pass moved the file away, so this creates a new one instead
    // of overwriting a kept copy.
    test::WriteFile(file, contents);
    Preferences preferences(file);
  }
  // The oldest copy keeps the plain name and later ones count up from 2, so no earlier contents
  // are replaced.
  EXPECT_EQ(test::ReadFile(folder / "preferences.json.broken"), runs[0]);
  EXPECT_EQ(test::ReadFile(folder / "preferences.json.broken.2"), runs[1]);
  EXPECT_EQ(test::ReadFile(folder / "preferences.json.broken.3"), runs[2]);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as '" + (folder / "preferences.json.broken.3").string() + "'"));
}

}  // namespace
}  // namespace engine
