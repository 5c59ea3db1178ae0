#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "ads/AdsResult.h"
#include "catalog/AddonInstallerPage.h"
#include "catalog/ConfirmToAdToOpenInstallerPage.h"
#include "catalog/CurrentAddonContainer.h"
#include "catalog/CurrentAddonPathToFileContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "loading/InstalledRecord.h"
#include "platform/desktop/localization/Localization.h"
#include "support/CatalogWorld.h"
#include "support/LoadingTestSupport.h"

namespace {

using Scripts::AD::AdsResult;
using Scripts::FileLoaders::LoadResult;
using namespace std::chrono_literals;

constexpr const char* kFileKey = "addons/lanterns.pack";  // the fixture entry Lanterns
constexpr std::size_t kFileSize = 2 * 1024 * 1024;
// Where a child run of this binary finds its data folder on a full disk.
constexpr const char* kFullDiskVariable = "ADDON_TEST_FULL_DISK_DATA";

struct ConfirmCase {
  const char* name;
  AdsResult result;
  std::optional<Page> opens;  // none: the page stays
};

void PrintTo(const ConfirmCase& c, std::ostream* stream) { *stream << c.name; }

class ConfirmationTest : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(ConfirmationTest, TheRewardedAdsOutcomeOpensTheInstallerOrStays) {
  const ConfirmCase c = GetParam();
  CatalogWorld world;
  world.Choose("Lanterns");
  world.GoTo(Page::ConfirmToAdToOpenInstaller);
  CurrentAddonContainer::SetIsDownloaded(true);
  world.CurrentPage().GetComponent<ConfirmToAdToOpenInstallerPage>()->OpenAddonInstallerPage(c.result);
  EXPECT_EQ(world.opener().LastOpenedPage(), c.opens.value_or(Page::ConfirmToAdToOpenInstaller));
  EXPECT_TRUE(CurrentAddonContainer::IsDownloaded()) << "the flag is not the confirmation's to touch";
}

INSTANTIATE_TEST_SUITE_P(EveryResult, ConfirmationTest,
                         ::testing::Values(ConfirmCase{"Watched", AdsResult::Watched, Page::AddonInstaller},
                                           ConfirmCase{"NotReady", AdsResult::NotReady, Page::AddonInstaller},
                                           ConfirmCase{"Error", AdsResult::Error, std::nullopt}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ConfirmationButtonsTest, WatchingWithNoAdReadyOpensTheInstallerAndNotNowGoesBack) {
  CatalogWorld world;  // no ad SDKs: every ad is not ready
  world.Choose("Lanterns");
  world.GoTo(Page::ConfirmToAdToOpenInstaller);
  world.TapOn("SafeArea/Body/WatchButton");
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::AddonInstaller);
  world.StepFor(ShellWorld::kSettle);
  world.GoTo(Page::ConfirmToAdToOpenInstaller);
  world.TapOn("SafeArea/Body/DeclineButton");
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::AddonInfo);
}

struct ButtonCase {
  const char* name;
  Page on;
  bool isDownloaded;
  const char* button;
  Page to;
  bool forward;  // the new page slides in from the right
};

void PrintTo(const ButtonCase& c, std::ostream* stream) { *stream << c.name; }

class InstallPagesButtonTest : public ::testing::TestWithParam<ButtonCase> {};

// Leaving a running installation asks first, a step forward; every other way is back.
TEST_P(InstallPagesButtonTest, GoesToItsPageForwardOrBack) {
  const ButtonCase c = GetParam();
  CatalogWorld world;
  world.Choose("Lanterns");
  world.StoreInstalled(*world.FixtureAddon("Lanterns"));  // stored already: only the count runs
  world.GoTo(c.on);
  CurrentAddonContainer::SetIsDownloaded(c.isDownloaded);
  world.TapOn(c.button);
  EXPECT_EQ(world.opener().LastOpenedPage(), c.to);
  EXPECT_EQ(world.CurrentPage().transform().localPosition.x > 0, c.forward);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, InstallPagesButtonTest,
                         ::testing::Values(ButtonCase{"InstallerRunning", Page::AddonInstaller, false,
                                                      "SafeArea/Header/BackButton", Page::CancelInstall, true},
                                           ButtonCase{"InstallerDone", Page::AddonInstaller, true,
                                                      "SafeArea/Header/BackButton", Page::AddonInfo, false},
                                           ButtonCase{"CancelYes", Page::CancelInstall, false,
                                                      "SafeArea/Body/YesButton", Page::AddonInfo, false},
                                           ButtonCase{"CancelNo", Page::CancelInstall, false, "SafeArea/Body/NoButton",
                                                      Page::AddonInstaller, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

std::string PercentOf(engine::GameObject& page, const std::string& path) {
  return page.Find(path)->GetComponent<engine::Label>()->text;
}

TEST(InstallerCountTest, CountsWholePercentsOverThreeSecondsAndShowsOneHundredOnlyAtTheEnd) {
  CatalogWorld world;
  world.Choose("Lanterns");
  world.StoreInstalled(*world.FixtureAddon("Lanterns"));  // stored already: only the count runs
  world.opener().Open(Page::AddonInstaller);
  auto& page = world.CurrentPage();
  std::vector<std::string> shown;
  for (int frame = 0; frame < 14; ++frame) {
    world.Step(0.25);
    shown.push_back(PercentOf(page, "SafeArea/Body/Ring/Percent"));
  }
  // The page starts in the first frame; each later one adds its 0.25 s.
  EXPECT_EQ(shown[0], "0\n%");
  EXPECT_EQ(shown[1], "8\n%");
  EXPECT_EQ(shown[6], "50\n%");
  EXPECT_EQ(shown[11], "91\n%");
  EXPECT_EQ(shown[12], "100\n%");
  const std::regex whole("[0-9]+\n%");
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_TRUE(std::regex_match(shown[i], whole)) << "frame " << i << ": " << shown[i];
    if (i < 12) {
      EXPECT_NE(shown[i], "100\n%") << "frame " << i;
    }
  }
}

class InstallerNoTimeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InstallerNoTimeTest, ShowsOneHundredInItsFirstFrame) {
  CatalogWorld world;
  world.Choose("Lanterns");
  world.StoreInstalled(*world.FixtureAddon("Lanterns"));
  const auto page =
      world.engine().container().InstantiatePrefab(*world.fixtures().GetTemplate(GetParam()), &world.Find("Canvas"));
  world.Step();
  EXPECT_EQ(PercentOf(*page, "Percent"), "100\n%");
  EXPECT_TRUE(page->Find("OpenAddonButton")->GetComponent<engine::Button>()->interactable());
}

INSTANTIATE_TEST_SUITE_P(ZeroAndLess, InstallerNoTimeTest,
                         ::testing::Values("ZeroTimeInstaller", "NegativeTimeInstaller"),
                         [](const auto& testCase) { return std::string(testCase.param); });

enum class Store { Nothing, AlreadyStored, FullDisk };

struct ResultRow {
  const char* name;
  Store store;
  bool cancelByReturnButton;  // the page's own return button during the copy
  LoadResult result;
  bool succeeds;
  bool damagedAfterPackaging = false;  // a byte of the packaged file changed after its digest was recorded
};

void PrintTo(const ResultRow& row, std::ostream* stream) { *stream << row.name; }

class InstallerResultTest : public ::testing::TestWithParam<ResultRow> {
 protected:
  // Runs this one row again in a child of this binary, its data folder on a 1 MiB tmpfs that the 2 MiB file
  // cannot fit.
  void RunOnFullDisk() {
    TempDir root;
    const auto data = root.path() / "data";
    std::filesystem::create_directories(data);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test->test_suite_name()) + "." + test->name();
    const auto child = loading_test::RunProcess(
        {"unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
         "mount -t tmpfs -o size=1m tmpfs \"$1\" && " + std::string(kFullDiskVariable) +
             "=\"$1\" exec \"$2\" --gtest_filter=\"$3\"",
         "sh", data.string(), std::filesystem::read_symlink("/proc/self/exe").string(), filter},
        60s);
    EXPECT_EQ(child.exitCode, 0) << child.out;
    EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
  }
};

TEST_P(InstallerResultTest, ShowsRecordsAndLeavesWhatItsResultSays) {
  const ResultRow row = GetParam();
  const char* fullDiskData = std::getenv(kFullDiskVariable);
  if (row.store == Store::FullDisk && fullDiskData == nullptr) {
    if (const auto why = loading_test::WhyNoUserNamespace()) GTEST_SKIP() << *why;
    RunOnFullDisk();
    return;
  }
  // A slow server keeps the copy running while the return button is pressed.
  TempDir served;
  std::optional<loading_test::LoopbackServer> server;
  if (row.cancelByReturnButton) server.emplace(served.path(), 0.05);
  if (server && !server->IsRunning()) GTEST_SKIP() << "the loopback HTTP server did not start (python3 missing?)";
  std::optional<std::filesystem::path> dataDir;
  if (row.store == Store::FullDisk) dataDir = fullDiskData;
  CatalogWorld world(server ? std::optional(server->Address("/slow")) : std::nullopt, dataDir);
  const auto source = (server ? served.path() : world.assetsDir()) / kFileKey;
  loading_test::WriteRandomFile(source, kFileSize);
  const auto stored = world.StoredPath(kFileKey);
  const auto pathBefore = CurrentAddonPathToFileContainer::PathToFile();
  const auto chosen = world.ChoosePackaged(kFileKey, source);
  if (row.store == Store::AlreadyStored) world.StoreInstalled(*chosen);
  const auto storedBefore = Scripts::FileLoaders::FactsOfStoredFile(stored);
  if (row.damagedAfterPackaging) loading_test::FlipByte(source, kFileSize / 2);

  world.opener().Open(Page::AddonInstaller);
  const auto page = std::static_pointer_cast<engine::GameObject>(world.CurrentPage().shared_from_this());
  world.Step();  // the page starts: the copy begins
  if (row.cancelByReturnButton) {
    world.StepFor(ShellWorld::kSettle);  // past the opener's guard; the copy from the slow server runs on
    world.Find("Canvas/Pages/AddonInstallerPage/SafeArea/Header/BackButton")
        .GetComponent<engine::Button>()
        ->onClick.Invoke();
    EXPECT_EQ(world.opener().LastOpenedPage(), Page::CancelInstall);
  }
  const std::string ended = std::string("Unhandled exception in a forgotten task");
  ASSERT_TRUE(world.StepUntil([&] {
    return CurrentAddonContainer::IsDownloaded() || world.log().Contains(engine::LogLevel::Exception, ended);
  })) << "the installation did not end";
  world.StepFor(0.5);

  EXPECT_EQ(CurrentAddonContainer::IsDownloaded(), row.succeeds);
  EXPECT_TRUE(loading_test::TempFilesBelow(world.engine().paths().persistentDataPath).empty());
  if (row.succeeds) {
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), stored.string());
    if (row.store == Store::AlreadyStored) {
      ASSERT_TRUE(storedBefore.has_value());
      EXPECT_EQ(Scripts::FileLoaders::FactsOfStoredFile(stored)->stamp, storedBefore->stamp)
          << "a stored file is not copied again";
    } else {
      EXPECT_TRUE(loading_test::SameContents(stored, source));
    }
  } else {
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), pathBefore) << "nothing recorded";
    EXPECT_FALSE(std::filesystem::exists(stored)) << "no stored file";
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Exception, engine::EnumName(row.result)))
        << "the error names the result";
  }
  if (row.cancelByReturnButton) return;  // the closed page shows nothing to anyone

  const auto button = page->Find("SafeArea/Body/OpenAddonButton");
  EXPECT_EQ(PercentOf(*page, "SafeArea/Body/Ring/Percent"), "100\n%");
  EXPECT_EQ(button->GetComponent<engine::Button>()->interactable(), row.succeeds);
  EXPECT_EQ(button->GetComponent<engine::Image>()->sprite,
            world.content().sprites().ForKey(row.succeeds ? "ui/button_green" : "ui/button_muted"));
  const std::string statusKey = row.succeeds ? AddonInstallerPage::DOWNLOAD_IS_COMPLETED_TRANSLATION_KEY
                                             : *AddonInstallerPage::FailureTranslationKey(row.result);
  EXPECT_EQ(page->Find("SafeArea/Body/Status")->GetComponent<engine::Label>()->text,
            platform::localization::Translate(statusKey));
}

INSTANTIATE_TEST_SUITE_P(
    EveryOutcome, InstallerResultTest,
    ::testing::Values(ResultRow{"Success", Store::Nothing, false, LoadResult::Success, true},
                      ResultRow{"AlreadyStored", Store::AlreadyStored, false, LoadResult::Success, true},
                      ResultRow{"DiskIsFull", Store::FullDisk, false, LoadResult::DiskIsFull, false},
                      ResultRow{"CancelByReturnButton", Store::Nothing, true, LoadResult::Cancel, false},
                      ResultRow{"DamagedPackagedFile", Store::Nothing, false, LoadResult::ConnectionError, false,
                                true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace

namespace {

// The real pages over a slow loopback server, so that a copy is still running when the user leaves.
class SlowCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.IsRunning()) GTEST_SKIP() << "the loopback HTTP server did not start (python3 missing?)";
    loading_test::WriteRandomFile(served.path() / kFileKey, kFileSize);
    world.emplace(server.Address("/slow"));
    world->ChoosePackaged(kFileKey, served.path() / kFileKey);
  }
  bool WaitForStoredPath() {
    return world->StepUntil([&] { return CurrentAddonPathToFileContainer::PathToFile() == Stored().string(); });
  }
  std::filesystem::path Stored() { return world->StoredPath(kFileKey); }

  TempDir served;
  loading_test::LoopbackServer server{served.path(), 0.05};
  std::optional<CatalogWorld> world;
};

struct BackCase {
  const char* name;
  bool isDownloaded;  // from an earlier installation, as the rewarded branch leaves it
  Page to;
};

void PrintTo(const BackCase& c, std::ostream* stream) { *stream << c.name; }

class InstallerBackKeyTest : public SlowCopyTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(InstallerBackKeyTest, LeavesWithoutCancellingAndTheCopyEndsInTheBackground) {
  const BackCase c = GetParam();
  CurrentAddonContainer::SetIsDownloaded(c.isDownloaded);
  world->GoTo(Page::AddonInstaller);
  world->PressBack();
  EXPECT_EQ(world->opener().LastOpenedPage(), c.to);
  world->StepFor(ShellWorld::kSettle);
  ASSERT_FALSE(world->Exists("Canvas/Pages/AddonInstallerPage")) << "the installer page is gone";
  ASSERT_NE(CurrentAddonPathToFileContainer::PathToFile(), Stored().string()) << "while its copy still runs";

  ASSERT_TRUE(WaitForStoredPath());
  EXPECT_TRUE(loading_test::SameContents(Stored(), served.path() / kFileKey));
  EXPECT_EQ(CurrentAddonContainer::IsDownloaded(), c.isDownloaded) << "the closed page's finish changes nothing";
  EXPECT_FALSE(world->log().Contains(engine::LogLevel::Exception, "Unhandled"));
}

INSTANTIATE_TEST_SUITE_P(BothFlags, InstallerBackKeyTest,
                         ::testing::Values(BackCase{"Running", false, Page::CancelInstall},
                                           BackCase{"DownloadedBefore", true, Page::AddonInfo}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SlowCopyTest, TheReturnButtonAfterASuccessGoesBackWithoutCancelling) {
  CurrentAddonContainer::SetIsDownloaded(true);
  world->GoTo(Page::AddonInstaller);
  world->TapOn("SafeArea/Header/BackButton");
  EXPECT_EQ(world->opener().LastOpenedPage(), Page::AddonInfo);
  ASSERT_TRUE(WaitForStoredPath());
}

TEST_F(SlowCopyTest, GoingBackToInstallingAfterACancelInstallsAnew) {
  world->GoTo(Page::AddonInstaller);
  world->TapOn("SafeArea/Header/BackButton");  // cancels this page's copy
  ASSERT_EQ(world->opener().LastOpenedPage(), Page::CancelInstall);
  world->StepFor(ShellWorld::kSettle);
  world->TapOn("SafeArea/Body/NoButton");
  ASSERT_EQ(world->opener().LastOpenedPage(), Page::AddonInstaller);
  // The new page's installation is its own: the cancel of the one before does not reach it.
  ASSERT_TRUE(WaitForStoredPath());
  EXPECT_TRUE(world->StepUntil([] { return CurrentAddonContainer::IsDownloaded(); }));
  EXPECT_TRUE(loading_test::SameContents(Stored(), served.path() / kFileKey));
}

}  // namespace
