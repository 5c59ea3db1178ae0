/*
 * Opens files through the Java bridge with a recording opener program and checks the result, the
 * arguments that arrived and what was logged and reported. The table runs one open for each way an
 * opener can end or be absent; the two tests after it look at the class handles the bridge holds
 * across repeated opens. The scratch folder is the working folder while an OpenerWorld lives,
 * which is what gives the relative name in the table its meaning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalog/open/AddonOpener.h"
#include "engine/diagnostics/Log.h"
#include "engine/names/EnumTraits.h"
#include "platform/analytics/Analytics.h"
#include "platform/java/ContentOpener.h"
#include "platform/java/PlayerActivity.h"
#include "support/OpenerWorld.h"

namespace {

using platform::AnalyticsReport;
using Scripts::AddonData::AddonOpen::AddonOpenResult;

// A name a shell would split, expand and run, and an option parser would take for options.
const std::string kHostileName = "-rf \"quoted\" 'single' $(touch ran) `touch ran` ;touch ran name.zip";

struct Row {
  const char* name;
  FakeOpener opener;
  bool fileExists;
  AddonOpenResult expected;
  bool openerRuns;
  // Each failure that is neither the file gone nor no handler is one log entry and one analytics report.
  std::size_t reports;
};

void PrintTo(const Row& row, std::ostream* stream) { *stream << row.name; }

class AddonOpenerTable : public ::testing::TestWithParam<Row> {};

TEST_P(AddonOpenerTable, ClassifiesTheOpen) {
  const Row& row = GetParam();
  OpenerWorld opener(row.opener);
  if (row.fileExists) opener.AddFile(kHostileName);
  // Cleared after the set-up, so the counts below cover this open alone.
  opener.world().log().Clear();
  platform::AnalyticsCapture analytics(opener.world().analytics());

  // Relative, as a path starting with "-" can be: the opener must still get it whole and absolute.
  EXPECT_EQ(opener.Open(kHostileName), row.expected) << engine::EnumName(row.expected);

  EXPECT_EQ(opener.world().log().Count(engine::LogLevel::Exception), row.reports);
  EXPECT_EQ(analytics.Count(AnalyticsReport::Kind::UnhandledException), row.reports);
  // The total equals the count of unhandled exceptions, so no report of another kind slipped in.
  EXPECT_EQ(analytics.Reports().size(), row.reports);
  // Had a shell run the `touch ran` in the name, the file would be here, in the working folder.
  EXPECT_FALSE(std::filesystem::exists(opener.folder() / "ran")) << "a part of the path was run";
  // The settings' arguments come first and the absolute path is one last argument: with "open" and
  // "--new" the opener must receive exactly three.
  std::vector<std::string> expectedArguments = row.opener.arguments;
  expectedArguments.push_back((opener.folder() / kHostileName).string());
  if (row.openerRuns)
    EXPECT_EQ(opener.Received(), expectedArguments);
  else
    EXPECT_EQ(opener.Received(), std::nullopt);
  // Without a Java side there is no bridge to ask. Otherwise a missing file must give 0 lookups,
  // as the file is checked before the class is looked up.
  if (row.opener.kind != FakeOpener::Kind::NoBridge) {
    EXPECT_EQ(opener.bridge().ClassLookups(platform::java::kContentOpenerClass), row.fileExists ? 1u : 0u);
  }
}

using Kind = FakeOpener::Kind;

// Statuses 3 and 4 both mean NotInstalled and are not reported, while 1 and a killed program are
// Unknown with one report. The lingering opener sleeps 5 s against a longest wait of 100 ms, so
// Success there comes from the wait running out, not from an exit status.
INSTANTIATE_TEST_SUITE_P(
    Results, AddonOpenerTable,
    ::testing::Values(
        Row{"OpenedPathArrivesWholeAndAbsolute", {Kind::Exits, 0, {}}, true, AddonOpenResult::Success, true, 0},
        Row{"SettingsArgumentsComeBeforeThePath",
            {Kind::Exits, 0, {"open", "--new"}},
            true,
            AddonOpenResult::Success,
            true,
            0},
        Row{"MissingFileIsDeletedWithoutTheClass", {Kind::Exits, 0, {}}, false, AddonOpenResult::Deleted, false, 0},
        Row{"NoWayToOpenIsNotInstalled", {Kind::Exits, 3, {}}, true, AddonOpenResult::NotInstalled, true, 0},
        Row{"FailedDesktopOpenerIsNotInstalled", {Kind::Exits, 4, {}}, true, AddonOpenResult::NotInstalled, true, 0},
        Row{"NoOpenerProgramIsNotInstalled", {Kind::Missing, 0, {}}, true, AddonOpenResult::NotInstalled, false, 0},
        Row{"OtherExitStatusIsUnknown", {Kind::Exits, 1, {}}, true, AddonOpenResult::Unknown, true, 1},
        Row{"OpenerStillRunningHasOpened", {Kind::Lingers, 0, {}}, true, AddonOpenResult::Success, true, 0},
        Row{"KilledOpenerIsUnknown", {Kind::Killed, 0, {}}, true, AddonOpenResult::Unknown, true, 1},
        Row{"NoJavaSideIsNotSupported", {Kind::NoBridge, 0, {}}, true, AddonOpenResult::NotSuported, false, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(AddonOpenerTest, TwoOpensLookUpTheClassAndTheActivityOnce) {
  OpenerWorld opener({Kind::Exits, 0, {}});
  const auto file = opener.AddFile("castle.zip");

  EXPECT_EQ(opener.Open(file.string()), AddonOpenResult::Success);
  EXPECT_EQ(opener.Open(file.string()), AddonOpenResult::Success);

  // Still 1 after two opens, so the second used what the first had kept.
  EXPECT_EQ(opener.bridge().ClassLookups(platform::java::kContentOpenerClass), 1u);
  EXPECT_EQ(opener.bridge().ClassLookups(platform::java::kPlayerActivityClass), 1u);
  // The plug-in's class is kept; the player class was released once its activity was read.
  EXPECT_EQ(opener.bridge().HeldClassHandles(), 1u);
}

TEST(AddonOpenerTest, AFailedActivityLookupReleasesThePlayerClassAndIsTriedAgain) {
  // A player class whose activity field is missing, beside a working plug-in.
  OpenerWorld opener({Kind::NoBridge, 0, {}});
  platform::java::JavaClassRegistry classes;
  classes.Define(platform::java::kPlayerActivityClass);
  platform::java::ContentOpenerSettings opensAnything;
  // Exits with 0 whatever it is given, so the failure below cannot come from the opener program.
  opensAnything.program = "true";
  platform::java::DefineContentOpener(classes, opensAnything);
  auto& bridge = opener.world().engine().AddService(std::make_unique<platform::java::JavaBridge>(std::move(classes)));
  const auto file = opener.AddFile("castle.zip");
  opener.world().log().Clear();

  EXPECT_EQ(opener.Open(file.string()), AddonOpenResult::Unknown);
  EXPECT_TRUE(opener.world().log().Contains(engine::LogLevel::Exception, "NoSuchFieldError"));
  EXPECT_EQ(bridge.HeldClassHandles(), 1u);

  EXPECT_EQ(opener.Open(file.string()), AddonOpenResult::Unknown);
  // The failed lookup was not kept, so the player class is looked up again, while the plug-in's
  // class is still held from the first open.
  EXPECT_EQ(bridge.ClassLookups(platform::java::kPlayerActivityClass), 2u);
  EXPECT_EQ(bridge.ClassLookups(platform::java::kContentOpenerClass), 1u);
  EXPECT_EQ(bridge.HeldClassHandles(), 1u);
}

}  // namespace
