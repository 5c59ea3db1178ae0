/*
 * Writes settings through one Preferences and reads them back through another on the same path, so
 * the checks see what reached the disk and not just what is in memory. The fixture gives each test
 * a scratch folder, a path inside it and a captured log. The first tests cover round trips,
 * fallbacks, deletions, new folders, threads and refused values. The later ones spoil the file or
 * its folder and check that old contents survive, that the error names the path or the cause, and
 * that a failed save leaves no temporary file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/diagnostics/Log.h"
#include "engine/runtime/Preferences.h"
#include "support/TestFiles.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  // Looks at the names in the scratch folder, so a save that wrote its temporary file and then
  // failed to rename or remove it shows up here.
  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> found;
    for (const auto& name : folder.Names()) {
      if (name.ends_with(".tmp")) {
        found.push_back(name);
      }
    }
    return found;
  }

  // Must be declared before `file`, whose initializer uses it, since members are initialized in
  // order of declaration.
  test::ScratchDirectory folder;
  std::filesystem::path file = folder / "prefs.json";
  LogCapture log;
};

using StoredValue = std::variant<int, float, std::string>;

// The alternative held by `value` decides which setter writes the entry and which getter must
// return it.
struct StoredEntry {
  std::string key;
  StoredValue value;
};

TEST_F(PreferencesTest, EveryTypeRoundTripsExactlyThroughANewInstance) {
  // The values sit at the edges of their types, where a detour through text would lose something.
  // The string with a NUL needs its length of 12 (6 + 1 + 5), because construction from a plain
  // literal would stop at the NUL.
  const std::vector<StoredEntry> entries = {
      {"int.min", std::numeric_limits<int>::min()},
      {"int.max", std::numeric_limits<int>::max()},
      {"int.negative", -1},
      {"float.fraction", 0.1f},
      {"float.negativeZero", -0.0f},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.lowest", std::numeric_limits<float>::lowest()},
      {"float.subnormal", std::numeric_limits<float>::denorm_min()},
      {"string.empty", std::string()},
      {"string.escapes", std::string("quote \" backslash \\ newline \n tab \t")},
      {"string.unicode", std::string("gr\u00fc\u00dfe \U0001F600")},
      {"string.embeddedNul", std::string("before\0after", 12)},
      {"key with spaces and \u00e9", 7},
  };
  {
    // The inner block destroys this instance before the file is read again, so nothing can be
    // shared between the two.
    Preferences preferences(file);
    for (const auto& entry : entries) {
      std::visit(
          [&](const auto& value) {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, int>) {
              preferences.SetInt(entry.key, value);
            } else if constexpr (std::is_same_v<Value, float>) {
              preferences.SetFloat(entry.key, value);
            } else {
              preferences.SetString(entry.key, value);
            }
          },
          entry.value);
    }
  }

  const Preferences reloaded(file);
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.key);
    ASSERT_TRUE(reloaded.HasKey(entry.key));
    if (const int* expected = std::get_if<int>(&entry.value)) {
      // The fallback 12345 is not among the stored values, so a lookup that failed cannot pass for
      // a success.
      EXPECT_EQ(reloaded.GetInt(entry.key, 12345), *expected);
    } else if (const float* expectedFloat = std::get_if<float>(&entry.value)) {
      // Comparing bits tells -0.0f from 0.0f, which compare equal as floats.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(reloaded.GetFloat(entry.key, 12345.0f)),
                std::bit_cast<std::uint32_t>(*expectedFloat));
    } else {
      EXPECT_EQ(reloaded.GetString(entry.key, "fallback"), std::get<std::string>(entry.value));
    }
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PreferencesTest, MissingKeyOrAnotherTypeYieldsTheFallback) {
  {
    Preferences preferences(file);
    preferences.SetInt("int", 4);
    preferences.SetFloat("float", 2.5f);
    preferences.SetString("string", "text");
  }
  Preferences preferences(file);
  // A true flag means that reading the key as that type must give the fallback. For "int" only the
  // int lookup is left out, and for "missing" none is.
  struct Lookup {
    const char* key;
    bool asInt, asFloat, asString;
  };
  for (const Lookup& lookup : {Lookup{"int", false, true, true}, Lookup{"float", true, false, true},
                               Lookup{"string", true, true, false}, Lookup{"missing", true, true, true}}) {
    SCOPED_TRACE(lookup.key);
    if (lookup.asInt) {
      EXPECT_EQ(preferences.GetInt(lookup.key, -77), -77);
    }
    if (lookup.asFloat) {
      EXPECT_EQ(preferences.GetFloat(lookup.key, -7.5f), -7.5f);
    }
    if (lookup.asString) {
      EXPECT_EQ(preferences.GetString(lookup.key, "fallback"), "fallback");
    }
  }

  // A key holds one value of one type: writing a string drops the int, so the int lookup falls
  // back to -1 even after a reload.
  preferences.SetString("int", "now a string");
  EXPECT_EQ(Preferences(file).GetInt("int", -1), -1);
  EXPECT_EQ(Preferences(file).GetString("int"), "now a string");
}

TEST_F(PreferencesTest, DeletionsAreSavedAtOnce) {
  Preferences preferences(file);
  preferences.SetInt("kept", 1);
  preferences.SetInt("deleted", 2);
  preferences.DeleteKey("deleted");
  // Deleting an unknown key must leave the other entries as they were.
  preferences.DeleteKey("never existed");

  // `preferences` is still alive here, so the deletion must have been written by DeleteKey itself
  // and not by a destructor.
  const Preferences afterDelete(file);
  EXPECT_TRUE(afterDelete.HasKey("kept"));
  EXPECT_FALSE(afterDelete.HasKey("deleted"));
  EXPECT_EQ(afterDelete.GetInt("deleted", -1), -1);

  preferences.DeleteAll();
  EXPECT_FALSE(preferences.HasKey("kept"));
  EXPECT_FALSE(Preferences(file).HasKey("kept"));
}

TEST_F(PreferencesTest, MissingFoldersAreCreatedOnSave) {
  const auto nested = folder / "one" / "two" / "prefs.json";
  // The temporary instance is gone at the end of the statement, and the next line has only the
  // file to read from. Neither "one" nor "two" exists before this save.
  Preferences(nested).SetInt("level", 3);
  EXPECT_EQ(Preferences(nested).GetInt("level"), 3);
}

// Four threads write ten keys each into one instance, and all 40 must be in the file afterwards.
// The values differ by thread and index, for example 207 for thread 2 and index 7, so a mixed-up
// entry is noticed as well as a lost one.
TEST_F(PreferencesTest, ManyThreadsSettingKeysLoseNothing) {
  constexpr int kThreads = 4;
  constexpr int kKeysPerThread = 10;
  Preferences preferences(file);
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    // `thread` is captured by value because the loop changes it while the new thread runs; the
    // rest is captured by reference and outlives the join.
    threads.emplace_back([&, thread] {
      for (int i = 0; i < kKeysPerThread; ++i) {
        preferences.SetInt("key." + std::to_string(thread) + "." + std::to_string(i), thread * 100 + i);
        // Reads while other threads write. The result is dropped because key.0.0 may not be set
        // yet.
        static_cast<void>(preferences.GetInt("key.0.0"));
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }

  const Preferences reloaded(file);
  for (int thread = 0; thread < kThreads; ++thread) {
    for (int i = 0; i < kKeysPerThread; ++i) {
      EXPECT_EQ(reloaded.GetInt("key." + std::to_string(thread) + "." + std::to_string(i), -1), thread * 100 + i);
    }
  }
  EXPECT_THAT(TemporaryFiles(), ::testing::IsEmpty());
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefusedAndThePreviousValueKept) {
  Preferences preferences(file);
  preferences.SetFloat("volume", 0.75f);
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    // Clearing the log makes every bad value produce an error of its own instead of passing on the
    // one before.
    log.Clear();
    preferences.SetFloat("volume", bad);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "volume"));
    EXPECT_EQ(preferences.GetFloat("volume"), 0.75f);
  }
  // 0.75 is exact in binary, so plain equality holds after the trip through the file.
  EXPECT_EQ(Preferences(file).GetFloat("volume"), 0.75f);
}

// The byte 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte sequence that the following space
// does not complete. One bad value and one bad key give the two errors expected.
TEST_F(PreferencesTest, InvalidUtf8IsRefusedWithoutBreakingLaterSaves) {
  Preferences preferences(file);
  preferences.SetString("name", "\xff\xfe broken");
  preferences.SetInt("\xc3 broken key", 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_FALSE(preferences.HasKey("name"));

  // A refused entry that stayed in memory would be part of this save too, so the save has to
  // succeed with only the good key.
  preferences.SetInt("after", 9);
  EXPECT_TRUE(preferences.Save());
  EXPECT_EQ(Preferences(file).GetInt("after"), 9);
}

struct CorruptCase {
  const char* name;
  std::string contents;
};

void PrintTo(const CorruptCase& param, std::ostream* stream) { *stream << param.name; }

// Adds a parameter to the fixture, so the cases share its folder, path and log.
class PreferencesCorruptFileTest : public PreferencesTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PreferencesCorruptFileTest, StartsEmptyKeepsTheFileAsideAndReportsIt) {
  test::WriteFile(file, GetParam().contents);
  auto broken = file;
  // `+=` appends to the file name itself, giving prefs.json.broken, whereas `/=` would name
  // something inside prefs.json.
  broken += ".broken";

  Preferences preferences(file);

  EXPECT_FALSE(preferences.HasKey("k"));
  // The file must be moved and not copied, so nothing is left at the original path until the next
  // save.
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_TRUE(std::filesystem::exists(broken));
  EXPECT_EQ(test::ReadFile(broken), GetParam().contents);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));

  preferences.SetInt("k", 1);
  EXPECT_EQ(Preferences(file).GetInt("k"), 1);
  // The new save writes to the original path and must leave the copy set aside as it was.
  EXPECT_EQ(test::ReadFile(broken), GetParam().contents);
}

// The contents run from text that is not JSON to well-formed entries whose value does not fit.
// 3000000000 is above the int maximum of 2147483647, and 1e300 fits a double but not a float,
// which ends near 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Contents, PreferencesCorruptFileTest,
    ::testing::Values(CorruptCase{"NotJson", "volume=3"}, CorruptCase{"Empty", ""},
                      CorruptCase{"Truncated", R"({"k": {"type": "int", "val)"},
                      CorruptCase{"NotAnObject", "[1, 2, 3]"}, CorruptCase{"UntypedValue", R"({"k": 5})"},
                      CorruptCase{"UnknownType", R"({"k": {"type": "colour", "value": 1}})"},
                      CorruptCase{"WrongValueKind", R"({"k": {"type": "int", "value": "seven"}})"},
                      CorruptCase{"IntOutOfRange", R"({"k": {"type": "int", "value": 3000000000}})"},
                      CorruptCase{"FloatOutOfRange", R"({"k": {"type": "float", "value": 1e300}})"}),
    [](const ::testing::TestParamInfo<CorruptCase>& testCase) { return testCase.param.name; });

TEST_F(PreferencesTest, UnreadableFileIsMovedAsideToo) {
  // A folder at the path cannot be read as a file, yet it can be renamed, so it goes aside like a
  // corrupt file.
  std::filesystem::create_directory(file);
  auto broken = file;
  broken += ".broken";

  Preferences preferences(file);

  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
  EXPECT_TRUE(std::filesystem::is_directory(broken));
  preferences.SetInt("k", 2);
  EXPECT_EQ(Preferences(file).GetInt("k"), 2);
}

TEST_F(PreferencesTest, SaveIntoAFolderReplacedByAFileFailsCleanly) {
  const auto settings = folder / "settings";
  Preferences preferences(settings / "prefs.json");
  // The first save creates the settings folder, which the next two lines replace with a plain
  // file. From then on the parent of prefs.json is no folder and cannot be made into one.
  preferences.SetInt("k", 1);
  std::filesystem::remove_all(settings);
  test::WriteFile(settings, "unrelated file");
  log.Clear();

  preferences.SetInt("k", 2);

  EXPECT_FALSE(preferences.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, (settings / "prefs.json").string()));
  EXPECT_EQ(test::ReadFile(settings), "unrelated file");
  EXPECT_THAT(TemporaryFiles(), ::testing::IsEmpty());
  // The new value stays in memory although it could not be saved.
  EXPECT_EQ(preferences.GetInt("k"), 2);
}

TEST_F(PreferencesTest, FailedReplaceRemovesTheTemporaryFileAndLeavesTheTargetAlone) {
  // Must be built while nothing is at the path; a folder already there would be moved aside by the
  // constructor.
  Preferences preferences(file);
  // A non-empty folder at the target makes the final rename fail after the temporary file was written.
  std::filesystem::create_directory(file);
  test::WriteFile(file / "inside.txt", "kept");

  preferences.SetInt("k", 1);

  EXPECT_FALSE(preferences.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot replace"));
  EXPECT_EQ(test::ReadFile(file / "inside.txt"), "kept");
  EXPECT_THAT(TemporaryFiles(), ::testing::IsEmpty());
}

TEST_F(PreferencesTest, SaveIntoAReadOnlyFolderKeepsTheOldFile) {
  Preferences preferences(file);
  preferences.SetInt("k", 1);
  const std::string before = test::ReadFile(file);

  ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
  // Permission bits do not bind root, so the test asks whether writing is still possible instead
  // of assuming that chmod was enough.
  if (::access(folder.Path().c_str(), W_OK) == 0) {
    GTEST_SKIP() << "this user may write into read-only folders (running as root?), so the failure cannot be provoked";
  }
  log.Clear();
  preferences.SetInt("k", 2);
  // The result is kept in a variable so that the folder becomes writable again before the checks
  // and the removal of the scratch folder.
  const bool saved = preferences.Save();
  ::chmod(folder.Path().c_str(), 0755);

  EXPECT_FALSE(saved);
  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
  EXPECT_EQ(test::ReadFile(file), before);
  // The file still holds the 1 saved before the folder was locked, not the 2 set afterwards.
  EXPECT_EQ(Preferences(file).GetInt("k"), 1);
  EXPECT_THAT(TemporaryFiles(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace engine
