/*
 * Checks how ApplicationPaths::Resolve picks the data folder, the identifier and the assets place
 * from a default identifier, the overrides and the environment, and which input it refuses. Tables
 * of cases cover the sources and their order of precedence, and single tests cover the user
 * database, the limits of an identifier and empty overrides. Environment variables belong to the
 * whole process, so tests change them through a scoped guard that puts them back. Relative
 * expectations are measured from the working folder at the time of the test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/ApplicationPaths.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Sets or clears an environment variable for one test and puts the previous value back afterwards.
class ScopedEnvironment {
 public:
  // The previous value is copied before the new one is applied, since setenv may invalidate the
  // pointer that getenv returned. The name is kept as a bare pointer, so it has to outlive the
  // guard, as a string literal does.
  ScopedEnvironment(const char* name, std::optional<std::string> value) : _name(name) {
    if (const char* previous = std::getenv(name)) {
      _previous = previous;
    }
    Apply(value);
  }
  // A variable that was not set before is removed again, not left behind as an empty one.
  ~ScopedEnvironment() { Apply(_previous); }
  // A copy would restore the old value a second time, possibly in the middle of another test.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // No value removes the variable, while an empty string sets it to empty. The cases below need
  // both. The 1 makes setenv replace a value that is already there.
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(_name, value->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }

  const char* _name;
  std::optional<std::string> _previous;
};

constexpr const char* kDefaultIdentifier = "com.example.catalog";

struct DataPathCase {
  const char* name;
  std::optional<std::string> xdgDataHome;
  std::optional<std::filesystem::path> dataDirOverride;
  std::optional<std::string> identifierOverride;
  std::filesystem::path expected;  // a relative path here means: relative to the working folder
};

void PrintTo(const DataPathCase& param, std::ostream* stream) { *stream << param.name; }

class DataPathTest : public ::testing::TestWithParam<DataPathCase> {};

TEST_P(DataPathTest, FollowsOverrideThenXdgThenHome) {
  const auto& param = GetParam();
  // A fixed home makes the expected paths the same on every machine and for every user.
  ScopedEnvironment home("HOME", "/home/player");
  ScopedEnvironment xdg("XDG_DATA_HOME", param.xdgDataHome);
  PathOverrides overrides;
  overrides.dataDir = param.dataDirOverride;
  overrides.identifier = param.identifierOverride;

  const auto paths = ApplicationPaths::Resolve(kDefaultIdentifier, overrides);

  // For example, "local/data" is expected as that folder below the working folder, while
  // "/srv/data" is compared as it stands.
  const auto expected =
      param.expected.is_absolute() ? param.expected : std::filesystem::current_path() / param.expected;
  EXPECT_EQ(paths.persistentDataPath, expected);
  EXPECT_EQ(paths.identifier, param.identifierOverride.value_or(kDefaultIdentifier));
}

// An overridden data folder is used as it is, with no identifier added, whereas the XDG folder
// gets the identifier as its last part. An empty or relative XDG value counts as unset and leads
// to .local/share below HOME.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataPathTest,
    ::testing::Values(DataPathCase{"AbsoluteOverrideWins", "/xdg", "/srv/data", std::nullopt, "/srv/data"},
                      DataPathCase{"RelativeOverrideIsMadeAbsolute", "/xdg", "local/data", std::nullopt, "local/data"},
                      DataPathCase{"XdgDataHome", "/xdg", std::nullopt, std::nullopt, "/xdg/com.example.catalog"},
                      DataPathCase{"XdgWithOverriddenIdentifier", "/xdg", std::nullopt, "org.test.other",
                                   "/xdg/org.test.other"},
                      DataPathCase{"XdgUnset", std::nullopt, std::nullopt, std::nullopt,
                                   "/home/player/.local/share/com.example.catalog"},
                      DataPathCase{"XdgEmptyIsIgnored", "", std::nullopt, std::nullopt,
                                   "/home/player/.local/share/com.example.catalog"},
                      DataPathCase{"XdgRelativeIsIgnored", "relative/xdg", std::nullopt, std::nullopt,
                                   "/home/player/.local/share/com.example.catalog"}),
    [](const ::testing::TestParamInfo<DataPathCase>& testCase) { return testCase.param.name; });

TEST(ApplicationPathsTest, WithoutUsableHomeVariableTheUserDatabaseHomeIsUsed) {
  const passwd* user = ::getpwuid(::getuid());
  // Without an absolute home folder in the user database there is nothing to compare the result
  // with, so the test is skipped.
  if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/') {
    GTEST_SKIP() << "this user has no home folder in the user database";
  }
  // Copied at once, because a later lookup in the user database may overwrite the record that
  // getpwuid returned.
  const std::filesystem::path userHome = user->pw_dir;
  // A usable XDG folder would win, and HOME would not matter.
  ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
  // Three homes that cannot be used: not set at all, empty, and relative.
  for (const std::optional<std::string>& home :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/home")}) {
    ScopedEnvironment homeVariable("HOME", home);
    EXPECT_EQ(ApplicationPaths::Resolve(kDefaultIdentifier, {}).persistentDataPath,
              userHome / ".local" / "share" / kDefaultIdentifier);
  }
}

struct AssetsCase {
  const char* name;
  std::optional<std::string> assetsOverride;
  std::string expected;  // below the working folder when relative
};

void PrintTo(const AssetsCase& param, std::ostream* stream) { *stream << param.name; }

class AssetsPathTest : public ::testing::TestWithParam<AssetsCase> {};

TEST_P(AssetsPathTest, UsesOverrideOrThePackagedFolderOfTheProgramsTree) {
  const auto& param = GetParam();
  PathOverrides overrides;
  overrides.assets = param.assetsOverride;

  const auto paths = ApplicationPaths::Resolve(kDefaultIdentifier, overrides);

  // An address is expected back unchanged, including upper case and a closing slash. For folders,
  // joining an absolute path to the working folder yields that absolute path, so "/mnt/assets"
  // stays as it is and "assets/dev" lands below the working folder.
  const bool isAddress = param.expected.find("://") != std::string::npos;
  EXPECT_EQ(paths.streamingAssetsPath,
            isAddress ? param.expected : (std::filesystem::current_path() / param.expected).string());
}

// This test binary's tree is the build folder, one folder above the binary's own.
const std::string kBuildPackaged =
    (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/addon-catalog/packaged")
        .string();

INSTANTIATE_TEST_SUITE_P(
    Sources, AssetsPathTest,
    ::testing::Values(AssetsCase{"PackagedBesideTheProgram", std::nullopt, kBuildPackaged},
                      AssetsCase{"FolderOverride", "/mnt/assets", "/mnt/assets"},
                      AssetsCase{"RelativeFolderOverride", "assets/dev", "assets/dev"},
                      AssetsCase{"HttpOverride", "http://localhost:8080/assets", "http://localhost:8080/assets"},
                      AssetsCase{"HttpsOverrideAnyCase", "HTTPS://Cdn.Example.org/v2/", "HTTPS://Cdn.Example.org/v2/"}),
    [](const ::testing::TestParamInfo<AssetsCase>& testCase) { return testCase.param.name; });

struct BadIdentifierCase {
  const char* name;
  std::string identifier;
};

void PrintTo(const BadIdentifierCase& param, std::ostream* stream) { *stream << param.name; }

class BadIdentifierTest : public ::testing::TestWithParam<BadIdentifierCase> {};

// The same name is tried in both roles, so a valid default must not hide a bad override.
TEST_P(BadIdentifierTest, IsRejectedAsDefaultAndAsOverride) {
  const std::string& identifier = GetParam().identifier;
  try {
    ApplicationPaths::Resolve(identifier, {});
    ADD_FAILURE() << "accepted '" << identifier << "' as the default identifier";
  } catch (const std::invalid_argument& error) {
    EXPECT_THAT(error.what(), HasSubstr("identifier"));
  }
  PathOverrides overrides;
  overrides.identifier = identifier;
  EXPECT_THROW(ApplicationPaths::Resolve(kDefaultIdentifier, overrides), std::invalid_argument);
}

// The NUL case gives its length, 3 + 1 + 4 = 8, because a string built from the bare literal would
// end at "nul", a valid name. The longest case has 256 characters, one more than is allowed.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, BadIdentifierTest,
    ::testing::Values(BadIdentifierCase{"Empty", ""}, BadIdentifierCase{"Dot", "."}, BadIdentifierCase{"DotDot", ".."},
                      BadIdentifierCase{"Slash", "a/b"}, BadIdentifierCase{"ParentFolder", "../escape"},
                      BadIdentifierCase{"Absolute", "/absolute"}, BadIdentifierCase{"Backslash", "back\\slash"},
                      BadIdentifierCase{"Space", "with space"}, BadIdentifierCase{"Tab", "tab\there"},
                      BadIdentifierCase{"NonAscii", "caf\u00e9"},
                      BadIdentifierCase{"NulByte", std::string("nul\0byte", 8)},
                      BadIdentifierCase{"TooLong", std::string(256, 'a')}),
    [](const ::testing::TestParamInfo<BadIdentifierCase>& testCase) { return testCase.param.name; });

TEST(ApplicationPathsTest, AcceptsEveryAllowedCharacterAndTheLongestName) {
  ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg");
  // Three dots are an ordinary folder name, unlike "." and "..", and 255 characters is the last
  // length that passes.
  for (const std::string& identifier : std::vector<std::string>{"Az09._-", "...", "a", std::string(255, 'x')}) {
    EXPECT_EQ(ApplicationPaths::Resolve(identifier, {}).persistentDataPath, std::filesystem::path("/xdg") / identifier);
  }
}

// An override that is present but empty is an error. It is not treated like an absent one, which
// would fall back to the default place.
TEST(ApplicationPathsTest, EmptyOverridesAreRejected) {
  PathOverrides emptyDataDir;
  emptyDataDir.dataDir = std::filesystem::path();
  PathOverrides emptyAssets;
  emptyAssets.assets = std::string();
  EXPECT_THROW(ApplicationPaths::Resolve(kDefaultIdentifier, emptyDataDir), std::invalid_argument);
  EXPECT_THROW(ApplicationPaths::Resolve(kDefaultIdentifier, emptyAssets), std::invalid_argument);
}

}  // namespace
}  // namespace engine
