/*
 * Follows an installation through its pages: the confirmation that offers an ad, the installer
 * with its ring, count and status line, and the question asked when the user leaves. The quick
 * tests copy a file from the world's assets folder; the SlowCopyTest ones load it from a loopback
 * server that holds back the second half, so leaving, cancelling and returning happen while the
 * copy surely runs. Results are checked on the page, on disk, in AddonInstalls and in the two
 * containers for the current add-on and its path. A full disk is tested by running this binary
 * again in a child process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "ads/AdsResult.h"
#include "catalog/AddonInstallerPage.h"
#include "catalog/AddonInstalls.h"
#include "catalog/AddonSizeText.h"
#include "catalog/CancellInstallPage.h"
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
// Other numbers here rest on this size: it must exceed the 1 MiB disk of the full disk test, its
// half is the 1 MiB the held server sends first, and the status test expects "of 2 MiB".
constexpr std::size_t kFileSize = 2 * 1024 * 1024;
// Where a child run of this binary finds its data folder on a full disk.
constexpr const char* kFullDiskVariable = "ADDON_TEST_FULL_DISK_DATA";

// One outcome of the rewarded ad, handed straight to the page as the ad's callback value, and the
// page it opens.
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
  // Set to true so that a confirmation that cleared it would be noticed below.
  CurrentAddonContainer::SetIsDownloaded(true);
  world.CurrentPage().GetComponent<ConfirmToAdToOpenInstallerPage>()->OpenAddonInstallerPage(c.result);
  EXPECT_EQ(world.opener().LastOpenedPage(), c.opens.value_or(Page::ConfirmToAdToOpenInstaller));
  EXPECT_TRUE(CurrentAddonContainer::IsDownloaded()) << "the flag is not the confirmation's to touch";
}

// An ad that is not ready does not stand between the user and the installer; an error keeps the
// confirmation open.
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
  // Lets the page change finish before the next one begins, so the second tap meets a page at
  // rest.
  world.StepFor(ShellWorld::kSettle);
  world.GoTo(Page::ConfirmToAdToOpenInstaller);
  world.TapOn("SafeArea/Body/DeclineButton");
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::AddonInfo);
}

// One button on one of the two pages, the state of the flag when it is tapped, and where it leads.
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
  // Set after the page is open and right before the tap, so the button decides by this value
  // whatever opening the page did to it.
  CurrentAddonContainer::SetIsDownloaded(c.isDownloaded);
  world.TapOn(c.button);
  EXPECT_EQ(world.opener().LastOpenedPage(), c.to);
  // Read straight after the tap, while the new page is still sliding: a position right of the
  // centre means forward. Frames run before this line would bring the page to x = 0 and hide the
  // direction.
  EXPECT_EQ(world.CurrentPage().transform().localPosition.x > 0, c.forward);
}

// The installer's back button has two rows because the flag alone changes its target: the question
// while false, the add-on's info page once true.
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
  // Opened directly and without frames, so that the first step of the loop is the page's first
  // frame and the frame numbers below hold.
  world.opener().Open(Page::AddonInstaller);
  auto& page = world.CurrentPage();
  std::vector<std::string> shown;
  for (int frame = 0; frame < 14; ++frame) {
    world.Step(0.25);
    shown.push_back(PercentOf(page, "SafeArea/Body/Ring/Percent"));
  }
  // The page starts in the first frame; each later one adds its 0.25 s.
  EXPECT_EQ(shown[0], "0\n%");
  // After frame i the count has run i * 0.25 s of its 3 s: frame 1 gives 8.33 and frame 11 gives
  // 91.67, shown as 8 and 91, cut down and not rounded. Frame 12 reaches 3 s and shows 100.
  EXPECT_EQ(shown[1], "8\n%");
  EXPECT_EQ(shown[6], "50\n%");
  EXPECT_EQ(shown[11], "91\n%");
  EXPECT_EQ(shown[12], "100\n%");
  const std::regex whole("[0-9]+\n%");
  // Checks the frames between the sampled ones as well: whole numbers only, and no 100 before
  // frame 12. The thirteenth and fourteenth are free to show it.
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
  // These fixture pages are made directly under the canvas and not by the opener, so the label and
  // the button are found by their short paths.
  const auto page =
      world.engine().container().InstantiatePrefab(*world.fixtures().GetTemplate(GetParam()), &world.Find("Canvas"));
  // A single frame has to be enough: a count of zero or negative length has no share of time to
  // show, so it goes straight to its end and enables the button.
  world.Step();
  EXPECT_EQ(PercentOf(*page, "Percent"), "100\n%");
  EXPECT_TRUE(page->Find("OpenAddonButton")->GetComponent<engine::Button>()->interactable());
}

INSTANTIATE_TEST_SUITE_P(ZeroAndLess, InstallerNoTimeTest,
                         ::testing::Values("ZeroTimeInstaller", "NegativeTimeInstaller"),
                         [](const auto& testCase) { return std::string(testCase.param); });

AddonInstalls& Installs(CatalogWorld& world) { return world.engine().Service<AddonInstalls>(); }

// Runs frames until the newest installation of the file has ended, with whatever result. While
// there is none yet it keeps waiting, so it can be called right after the page is opened. False
// means the wait gave up.
bool InstallEnded(CatalogWorld& world, const std::string& fileKey) {
  return world.StepUntil([&] {
    const auto install = Installs(world).Latest(fileKey);
    return install && !install->IsRunning();
  });
}

std::string TextOf(engine::GameObject& page, const std::string& path) {
  return page.Find(path)->GetComponent<engine::Label>()->text;
}

// The reference points into the page, so callers that run frames while holding it must keep the
// page alive.
engine::Image& ImageOf(engine::GameObject& page, const std::string& path) {
  return *page.Find(path)->GetComponent<engine::Image>();
}

// Looks at the object's own switch and not at its parents', so it tells what the page chose for
// that element.
bool IsShown(engine::GameObject& page, const std::string& path) { return page.Find(path)->activeSelf(); }

// What is at the stored path, or wrong with the disk, before the installer opens.
enum class Store { Nothing, AlreadyStored, FullDisk, FolderInTheWay };
// The packaged file's state when the copy reads it: as packaged, changed since, or not there.
enum class Source { Packaged, DamagedAfterPackaging, Missing };

// One way for a copy to end: how the store and the source are prepared, and the result and status
// text that must follow.
struct ResultRow {
  const char* name;
  Store store;
  Source source;
  LoadResult result;
  const char* statusKey;  // what the status line says once the page has shown the result
  // Where a failure leaves the ring's fill: nothing arrived; none where a whole file arrived but was refused
  // (how much of it the frames saw arrive is the transfer's).
  std::optional<float> fillAfterFailure = 0;
};

void PrintTo(const ResultRow& row, std::ostream* stream) { *stream << row.name; }

class InstallerResultTest : public ::testing::TestWithParam<ResultRow> {
 protected:
  // Runs this one row again in a child of this binary, its data folder on a 1 MiB tmpfs that the 2 MiB file
  // cannot fit.
  void RunOnFullDisk() {
    // Declared first, so the folder outlives the child that mounts a disk on it. The mount is made
    // in the child's own namespace and does not show here.
    TempDir root;
    const auto data = root.path() / "data";
    std::filesystem::create_directories(data);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The full name includes the row, as in
    // EveryOutcome/InstallerResultTest.ShowsRecordsAndLeavesWhatItsResultSays/DiskIsFull, so the
    // child runs this row and no other.
    const std::string filter = std::string(test->test_suite_name()) + "." + test->name();
    // A user and mount namespace allows the mount without root. The second "sh" becomes $0, so the
    // folder, the binary and the filter are $1, $2 and $3 and need no quoting of their own. The
    // path of the binary is resolved here, in the parent, since in the shell /proc/self would be
    // another process. exec hands the test's exit code back unchanged.
    const auto child = loading_test::RunProcess(
        {"unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
         "mount -t tmpfs -o size=1m tmpfs \"$1\" && " + std::string(kFullDiskVariable) +
             "=\"$1\" exec \"$2\" --gtest_filter=\"$3\"",
         "sh", data.string(), std::filesystem::read_symlink("/proc/self/exe").string(), filter},
        60s);
    EXPECT_EQ(child.exitCode, 0) << child.out;
    // The exit code is also 0 when the filter matches nothing or the test is skipped, so the
    // child's summary has to say that one test passed.
    EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
  }
};

// The ring, the count, the status line, Retry and the open button as each way a copy ends leaves them.
TEST_P(InstallerResultTest, ShowsRecordsAndLeavesWhatItsResultSays) {
  const ResultRow row = GetParam();
  const bool succeeds = row.result == LoadResult::Success;
  const char* fullDiskData = std::getenv(kFullDiskVariable);
  // In the parent the variable is unset: it starts the child and is done. The child comes here
  // with the variable set, skips this block and runs the rest of the test on the small disk.
  if (row.store == Store::FullDisk && fullDiskData == nullptr) {
    if (const auto why = loading_test::WhyNoUserNamespace()) GTEST_SKIP() << *why;
    RunOnFullDisk();
    return;
  }
  std::optional<std::filesystem::path> dataDir;
  if (row.store == Store::FullDisk) dataDir = fullDiskData;
  // Without a folder the world uses its usual data folder; only the child of the full disk row
  // passes one.
  CatalogWorld world(std::nullopt, dataDir);
  const auto source = world.assetsDir() / kFileKey;
  const auto stored = world.StoredPath(kFileKey);
  // Kept because the container is shared state that may already hold a path; a failure must leave
  // that value, whatever it is.
  const auto pathBefore = CurrentAddonPathToFileContainer::PathToFile();
  // No file is written for this row, so the add-on points to a packaged file that does not exist.
  if (row.source == Source::Missing) {
    world.Choose("Lanterns");
  } else {
    // The file must be there before ChoosePackaged is given its path, and StoreInstalled needs the
    // add-on that call returns.
    loading_test::WriteRandomFile(source, kFileSize);
    const auto chosen = world.ChoosePackaged(kFileKey, source);
    if (row.store == Store::AlreadyStored) world.StoreInstalled(*chosen);
  }
  // The folder has something in it, so it can be neither replaced by a file nor removed as an
  // empty one.
  if (row.store == Store::FolderInTheWay) std::filesystem::create_directories(stored / "kept");
  const auto storedBefore = Scripts::FileLoaders::FactsOfStoredFile(stored);
  // Flipped only after the file was packaged: the size stays the same and one byte in the middle
  // differs, so the copy arrives whole and is refused for its contents.
  if (row.source == Source::DamagedAfterPackaging) loading_test::FlipByte(source, kFileSize / 2);

  world.opener().Open(Page::AddonInstaller);
  // Shares ownership of the page, so the images and labels taken from it stay valid through the
  // frames that follow.
  const auto page = std::static_pointer_cast<engine::GameObject>(world.CurrentPage().shared_from_this());
  // Both colours are taken before the first frame, while no result can have changed them yet.
  const engine::Color fillBefore = ImageOf(*page, "SafeArea/Body/Ring/Fill").color;
  const engine::Color trackBefore = ImageOf(*page, "SafeArea/Body/Ring").color;
  ASSERT_TRUE(InstallEnded(world, kFileKey)) << "the installation did not end";
  // The count takes 3 s and starts after the copy, so half a second more is enough for the success
  // to be shown and the flag to be set.
  world.StepFor(3.5);  // past the count

  EXPECT_EQ(Installs(world).Latest(kFileKey)->Result(), row.result);
  EXPECT_EQ(CurrentAddonContainer::IsDownloaded(), succeeds);
  // Holds for success and failure alike: a copy leaves no temporary file behind however it ends.
  EXPECT_TRUE(loading_test::TempFilesBelow(world.engine().paths().persistentDataPath).empty());
  const auto button = page->Find("SafeArea/Body/OpenAddonButton");
  EXPECT_EQ(button->GetComponent<engine::Button>()->interactable(), succeeds);
  EXPECT_EQ(button->GetComponent<engine::Image>()->sprite,
            world.content().sprites().ForKey(succeeds ? "ui/button_green" : "ui/button_muted"));
  EXPECT_EQ(TextOf(*page, "SafeArea/Body/Status"), platform::localization::Translate(row.statusKey));
  EXPECT_EQ(IsShown(*page, "SafeArea/Body/RetryButton"), !succeeds);
  const auto& fill = ImageOf(*page, "SafeArea/Body/Ring/Fill");
  if (succeeds) {
    EXPECT_EQ(TextOf(*page, "SafeArea/Body/Ring/Percent"), "100\n%");
    EXPECT_EQ(fill.fillAmount, 1);
    EXPECT_EQ(fill.color, fillBefore);
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), stored.string());
    if (row.store == Store::AlreadyStored) {
      // Guards the dereference in the next check. The stamp must be the one from before the page
      // opened, which shows that the file was not written anew.
      ASSERT_TRUE(storedBefore.has_value());
      EXPECT_EQ(Scripts::FileLoaders::FactsOfStoredFile(stored)->stamp, storedBefore->stamp)
          << "a stored file is not copied again";
    } else {
      EXPECT_TRUE(loading_test::SameContents(stored, source));
    }
  } else {
    // A failed copy never starts the count, so it still stands at its first value even though more
    // than 3 s have passed.
    EXPECT_EQ(TextOf(*page, "SafeArea/Body/Ring/Percent"), "0\n%") << "the count stops where the copy left it";
    if (row.fillAfterFailure) {
      EXPECT_EQ(fill.fillAmount, *row.fillAfterFailure);
    }
    EXPECT_NE(fill.color, fillBefore) << "the ring shows the failure";
    EXPECT_NE(ImageOf(*page, "SafeArea/Body/Ring").color, trackBefore);
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), pathBefore) << "nothing recorded";
    // Asks for a regular file and not for mere existence, because in the FolderInTheWay row the
    // folder is still at this path.
    EXPECT_FALSE(std::filesystem::is_regular_file(stored)) << "no stored file";
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, engine::EnumName(row.result)))
        << "the log names the result";
  }
}

// The result and the text are separate columns because one does not give the other: a damaged file
// ends as ConnectionError but is told as not the expected file, and the InternalError of a folder
// in the way reads differently from that of a missing file.
INSTANTIATE_TEST_SUITE_P(
    EveryOutcome, InstallerResultTest,
    ::testing::Values(ResultRow{"Success", Store::Nothing, Source::Packaged, LoadResult::Success,
                                AddonInstallerPage::DOWNLOAD_IS_COMPLETED_TRANSLATION_KEY},
                      ResultRow{"AlreadyStored", Store::AlreadyStored, Source::Packaged, LoadResult::Success,
                                AddonInstallerPage::DOWNLOAD_IS_COMPLETED_TRANSLATION_KEY},
                      ResultRow{"DiskIsFull", Store::FullDisk, Source::Packaged, LoadResult::DiskIsFull,
                                "AddonInstaller/Failed/DiskIsFull"},
                      ResultRow{"FolderInTheWay", Store::FolderInTheWay, Source::Packaged, LoadResult::InternalError,
                                "AddonInstaller/Failed/SomethingInTheWay"},
                      ResultRow{"DamagedPackagedFile", Store::Nothing, Source::DamagedAfterPackaging,
                                LoadResult::ConnectionError, "AddonInstaller/Failed/NotTheExpectedFile", std::nullopt},
                      ResultRow{"MissingPackagedFile", Store::Nothing, Source::Missing, LoadResult::InternalError,
                                "AddonInstaller/Failed/InternalError"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A result with its cause and the key of the text for it; no key where there is no failure to
// tell.
struct FailureKeyRow {
  const char* name;
  LoadResult result;
  Scripts::FileLoaders::LoadFailureCause cause;
  std::optional<std::string> key;
};

void PrintTo(const FailureKeyRow& row, std::ostream* stream) { *stream << row.name; }

class FailureTextTest : public ::testing::TestWithParam<FailureKeyRow> {};

// A known cause says more than the result it came with; every key named has a text in both tables.
TEST_P(FailureTextTest, NamesTheCauseWhereItIsKnownAndElseTheResult) {
  const FailureKeyRow row = GetParam();
  const auto key = AddonInstallerPage::FailureTranslationKey(row.result, row.cause);
  EXPECT_EQ(key, row.key);
  // Success and Cancel have no key, so there is no text to look up and no need for a world.
  if (!key) return;
  CatalogWorld world;
  auto& localization = world.engine().Service<platform::localization::Localization>();
  for (const char* language : {"English", "Russian"}) {
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    // A text counts as missing when the key itself comes back. The language is switched for each
    // pass, so a key present in one table only fails with that language named.
    EXPECT_NE(localization.Translate(*key), *key) << language;
  }
}

using Scripts::FileLoaders::LoadFailureCause;

// ConnectionError and InternalError appear with a known cause, which then decides the key; with
// the cause Unknown the key follows the result's name. InProgress is no end at all but still gets
// a text of its own.
INSTANTIATE_TEST_SUITE_P(
    ResultsAndCauses, FailureTextTest,
    ::testing::Values(FailureKeyRow{"Success", LoadResult::Success, LoadFailureCause::Unknown, std::nullopt},
                      FailureKeyRow{"Cancel", LoadResult::Cancel, LoadFailureCause::Unknown, std::nullopt},
                      FailureKeyRow{"ConnectionError", LoadResult::ConnectionError, LoadFailureCause::Unknown,
                                    "AddonInstaller/Failed/ConnectionError"},
                      FailureKeyRow{"NotTheExpectedFile", LoadResult::ConnectionError,
                                    LoadFailureCause::NotTheExpectedFile, "AddonInstaller/Failed/NotTheExpectedFile"},
                      FailureKeyRow{"SomethingInTheWay", LoadResult::InternalError, LoadFailureCause::SomethingInTheWay,
                                    "AddonInstaller/Failed/SomethingInTheWay"},
                      FailureKeyRow{"NoAccess", LoadResult::NoAccess, LoadFailureCause::Unknown,
                                    "AddonInstaller/Failed/NoAccess"},
                      FailureKeyRow{"UnknownError", LoadResult::UnknownError, LoadFailureCause::Unknown,
                                    "AddonInstaller/Failed/UnknownError"},
                      FailureKeyRow{"InProgress", LoadResult::InProgress, LoadFailureCause::Unknown,
                                    "AddonInstaller/Failed/InProgress"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(InstallerRetryTest, RetryInstallsAgainOnTheSamePageOnceTheWayIsClear) {
  CatalogWorld world;
  const auto source = world.assetsDir() / kFileKey;
  loading_test::WriteRandomFile(source, kFileSize);
  world.ChoosePackaged(kFileKey, source);
  const auto stored = world.StoredPath(kFileKey);
  // An empty folder this time, so the plain remove further down can clear it; it blocks the first
  // copy all the same.
  std::filesystem::create_directories(stored);
  world.opener().Open(Page::AddonInstaller);
  const auto page = std::static_pointer_cast<engine::GameObject>(world.CurrentPage().shared_from_this());
  const engine::Color fillBefore = ImageOf(*page, "SafeArea/Body/Ring/Fill").color;
  // The page must have finished sliding in, or the later tap on Retry would aim at a moving
  // button.
  world.StepFor(ShellWorld::kSettle);
  ASSERT_TRUE(InstallEnded(world, kFileKey));
  ASSERT_TRUE(IsShown(*page, "SafeArea/Body/RetryButton"));
  // Kept to tell the retried installation from the first one, since Latest gives the newest for
  // the same file key.
  const auto failed = Installs(world).Latest(kFileKey);

  std::filesystem::remove(stored);
  world.TapOn("SafeArea/Body/RetryButton");
  // Checked before another frame is asked for: the tap itself hides the button and starts the new
  // installation.
  EXPECT_FALSE(IsShown(*page, "SafeArea/Body/RetryButton"));
  EXPECT_NE(Installs(world).Latest(kFileKey), failed) << "a new installation";
  ASSERT_TRUE(world.StepUntil([] { return CurrentAddonContainer::IsDownloaded(); }));

  // Compares addresses: the retry has to go on in the page already open, not in another one of the
  // same kind.
  EXPECT_EQ(&world.CurrentPage(), page.get()) << "no new page, no new gate";
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::AddonInstaller);
  EXPECT_TRUE(loading_test::SameContents(stored, source));
  EXPECT_TRUE(page->Find("SafeArea/Body/OpenAddonButton")->GetComponent<engine::Button>()->interactable());
  EXPECT_EQ(TextOf(*page, "SafeArea/Body/Status"),
            platform::localization::Translate(AddonInstallerPage::DOWNLOAD_IS_COMPLETED_TRANSLATION_KEY));
  EXPECT_EQ(ImageOf(*page, "SafeArea/Body/Ring/Fill").color, fillBefore) << "the ring no longer shows a failure";
}

// Two byte counts and the status text they give in one language.
struct ReceivedRow {
  const char* name;
  const char* language;
  std::uint64_t received;
  std::uint64_t size;
  const char* text;
};

void PrintTo(const ReceivedRow& row, std::ostream* stream) { *stream << row.name; }

class ReceivedTextTest : public ::testing::TestWithParam<ReceivedRow> {};

TEST_P(ReceivedTextTest, TellsTheReceivedPartInTheSizesUnitNeverAheadOfIt) {
  const ReceivedRow row = GetParam();
  CatalogWorld world;
  ASSERT_TRUE(world.engine().Service<platform::localization::Localization>().SetCurrentLanguage(row.language));
  // AddonReceivedText takes no language, so the one set on the world's localization before the
  // call decides the wording and the decimal sign.
  EXPECT_EQ(AddonReceivedText(row.received, row.size), row.text);
}

constexpr std::uint64_t kMiB = 1024 * 1024;

// The total picks the unit for both numbers. 2.19 MiB is cut to 2.1, 300 KiB and 700 bytes are
// 300.68 and become 300.6, and 7 MiB received of 6 is held at 6.0. Bytes have no decimals, and
// Russian writes a comma.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ReceivedTextTest,
    ::testing::Values(ReceivedRow{"NothingYet", "English", 0, 6 * kMiB, "0.0 of 6 MiB"},
                      ReceivedRow{"CutDownNotRounded", "English", 2 * kMiB + kMiB * 19 / 100, 6 * kMiB, "2.1 of 6 MiB"},
                      ReceivedRow{"NeverPastTheSize", "English", 7 * kMiB, 6 * kMiB, "6.0 of 6 MiB"},
                      ReceivedRow{"KiB", "English", 300 * 1024 + 700, 512 * 1024, "300.6 of 512 KiB"},
                      ReceivedRow{"WholeBytes", "English", 512, 900, "512 of 900 B"},
                      ReceivedRow{"Russian", "Russian", 2 * kMiB + kMiB / 2, 6 * kMiB, "2,5 из 6 МиБ"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace

namespace {

// Lets the loopback server's held transfer of the file at `served` send its second half.
void ReleaseHeldTransfer(const std::filesystem::path& served) { std::ofstream{served.string() + ".release"}; }

// The real pages over a loopback server that holds the second half of the file until the test releases it, so
// that a copy is still running when the user leaves, however slowly the frames go.
class SlowCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here ends SetUp before the world is made, and the test body is not run, so the tests
    // may use world without checking it.
    if (!server.IsRunning()) GTEST_SKIP() << "the loopback HTTP server did not start (python3 missing?)";
    loading_test::WriteRandomFile(served.path() / kFileKey, kFileSize);
    // The server's address goes into the world as it is made, so the server has to be up first.
    world.emplace(server.Address("/held"));
    world->ChoosePackaged(kFileKey, served.path() / kFileKey);
  }
  void Release() { ReleaseHeldTransfer(served.path() / kFileKey); }
  // Releases the second half first, so nothing that needs a running copy may come after this call.
  // It then runs frames until the finished file's path is recorded as the current one.
  bool WaitForStoredPath() {
    Release();
    return world->StepUntil([&] { return CurrentAddonPathToFileContainer::PathToFile() == Stored().string(); });
  }
  std::filesystem::path Stored() { return world->StoredPath(kFileKey); }
  std::size_t TempFiles() { return loading_test::TempFilesBelow(world->engine().paths().persistentDataPath).size(); }

  // The order matters: the server is built from this folder's path, and in the reverse order of
  // destruction the world goes first, then the server, then the folder it serves.
  TempDir served;
  loading_test::LoopbackServer server{served.path(), 0.05};
  std::optional<CatalogWorld> world;
};

// The flag's value as the installer opens and the page the back key then leads to.
struct BackCase {
  const char* name;
  bool isDownloaded;  // from an earlier installation, as the rewarded branch leaves it
  Page to;
};

void PrintTo(const BackCase& c, std::ostream* stream) { *stream << c.name; }

class InstallerBackKeyTest : public SlowCopyTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(InstallerBackKeyTest, LeavesWithoutCancellingAndTheCopyEndsInTheBackground) {
  const BackCase c = GetParam();
  // Set before the page opens, as a leftover would be. In the true row the back key leads to the
  // info page although this copy is still running.
  CurrentAddonContainer::SetIsDownloaded(c.isDownloaded);
  world->GoTo(Page::AddonInstaller);
  world->PressBack();
  EXPECT_EQ(world->opener().LastOpenedPage(), c.to);
  world->StepFor(ShellWorld::kSettle);
  ASSERT_FALSE(world->Exists("Canvas/Pages/AddonInstallerPage")) << "the installer page is gone";
  // The held half makes this certain: the path is recorded only for a finished copy, and this one
  // cannot finish before the release.
  ASSERT_NE(CurrentAddonPathToFileContainer::PathToFile(), Stored().string()) << "while its copy still runs";

  ASSERT_TRUE(WaitForStoredPath());
  EXPECT_TRUE(loading_test::SameContents(Stored(), served.path() / kFileKey));
  // The copy ends when its page no longer exists; whatever it then calls must not throw.
  EXPECT_FALSE(world->log().Contains(engine::LogLevel::Exception, "Unhandled"));
}

INSTANTIATE_TEST_SUITE_P(BothFlags, InstallerBackKeyTest,
                         ::testing::Values(BackCase{"Running", false, Page::CancelInstall},
                                           BackCase{"DownloadedBefore", true, Page::AddonInfo}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The header's button with the flag already true: like the back key it goes to the info page, and
// the copy in progress still completes afterwards.
TEST_F(SlowCopyTest, TheReturnButtonAfterASuccessGoesBackWithoutCancelling) {
  CurrentAddonContainer::SetIsDownloaded(true);
  world->GoTo(Page::AddonInstaller);
  world->TapOn("SafeArea/Header/BackButton");
  EXPECT_EQ(world->opener().LastOpenedPage(), Page::AddonInfo);
  ASSERT_TRUE(WaitForStoredPath());
}

// Keep installing: the installer page that comes back follows the copy that runs, beside which no second
// one starts, and shows its end.
TEST_F(SlowCopyTest, NoFollowsTheRunningInstallationWithoutASecondCopy) {
  world->GoTo(Page::AddonInstaller);
  // The installation started by the first visit; the page that comes back has to find this one
  // again.
  const auto install = Installs(*world).Latest(kFileKey);
  world->PressBack();
  world->StepFor(ShellWorld::kSettle);
  world->TapOn("SafeArea/Body/NoButton");
  ASSERT_EQ(world->opener().LastOpenedPage(), Page::AddonInstaller);
  world->StepFor(ShellWorld::kSettle);
  // If the copy had ended by now, the comparison after it would say nothing about joining a
  // running one.
  ASSERT_TRUE(install->IsRunning()) << "the copy still runs when the installer comes back";
  EXPECT_EQ(Installs(*world).Latest(kFileKey), install);

  Release();
  // Looks at the folder on each check and keeps the highest number seen. A second copy would bring
  // it to 2, and a value of 0 would mean that the copy was never observed.
  std::size_t mostTempFiles = 0;
  ASSERT_TRUE(world->StepUntil([&] {
    mostTempFiles = std::max(mostTempFiles, TempFiles());
    return CurrentAddonContainer::IsDownloaded();
  }));
  EXPECT_EQ(mostTempFiles, 1u) << "one copy at a time";
  EXPECT_TRUE(loading_test::SameContents(Stored(), served.path() / kFileKey));
  EXPECT_EQ(TextOf(world->CurrentPage(), "SafeArea/Body/Status"),
            platform::localization::Translate(AddonInstallerPage::DOWNLOAD_IS_COMPLETED_TRANSLATION_KEY));
}

// The two ways to leave a running installer, which must make no difference to what Yes does.
struct LeaveCase {
  const char* name;
  bool byReturnButton;  // else the back key
};

void PrintTo(const LeaveCase& c, std::ostream* stream) { *stream << c.name; }

class CancelYesTest : public SlowCopyTest, public ::testing::WithParamInterface<LeaveCase> {};

// However the installer was left, Yes stops its copy: nothing arrives afterwards and nothing stays behind.
TEST_P(CancelYesTest, StopsTheCopyAndLeavesNothingStored) {
  const LeaveCase c = GetParam();
  // The path recorded before the installation, which a cancelled one must leave in place.
  const auto pathBefore = CurrentAddonPathToFileContainer::PathToFile();
  world->GoTo(Page::AddonInstaller);
  const auto install = Installs(*world).Latest(kFileKey);
  if (c.byReturnButton)
    world->TapOn("SafeArea/Header/BackButton");
  else
    world->PressBack();
  ASSERT_EQ(world->opener().LastOpenedPage(), Page::CancelInstall);
  world->StepFor(ShellWorld::kSettle);
  // Shows that the end seen later is the work of the Yes button and not of leaving the page.
  ASSERT_TRUE(install->IsRunning()) << "leaving alone does not stop the copy";
  world->TapOn("SafeArea/Body/YesButton");
  EXPECT_EQ(world->opener().LastOpenedPage(), Page::AddonInfo);

  // The second half is never released in this test, so the copy can end here only by being
  // cancelled.
  ASSERT_TRUE(InstallEnded(*world, kFileKey));
  EXPECT_EQ(install->Result(), LoadResult::Cancel);
  // Gives a late completion the time to show itself: the checks after it would pass too early if a
  // file or the flag came some frames later.
  world->StepFor(3.5);  // as long as a count would have run
  EXPECT_EQ(TempFiles(), 0u);
  EXPECT_FALSE(std::filesystem::exists(Stored()));
  EXPECT_FALSE(Installs(*world).Latest(kFileKey)->IsRunning());
  EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), pathBefore);
  EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
  EXPECT_FALSE(world->log().Contains(engine::LogLevel::Exception, "Unhandled"));
}

// The same steps by the back key and by the button in the header.
INSTANTIATE_TEST_SUITE_P(EitherWayOut, CancelYesTest,
                         ::testing::Values(LeaveCase{"BackKey", false}, LeaveCase{"ReturnButton", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SlowCopyTest, TheStatusTellsTheBytesReceivedAndTheRingFillsWithThem) {
  world->GoTo(Page::AddonInstaller);
  auto& page = world->CurrentPage();
  // The groups take the whole part and the single decimal, as in "1.0 of 2 MiB".
  const std::regex received("([0-9]+)\\.([0-9]) of 2 MiB");
  std::smatch parts;
  std::string status;
  // Waits for at least 1 MiB, which the first half of the file reaches and the held second half
  // keeps from growing. The match refers into status, so that string is declared outside the
  // lambda and outlives it.
  ASSERT_TRUE(world->StepUntil([&] {
    status = TextOf(page, "SafeArea/Body/Status");
    return std::regex_match(status, parts, received) && parts[1] != "0";
  })) << status;
  const double mebibytes = std::stod(parts[1].str()) + std::stod(parts[2].str()) / 10;
  const float fill = ImageOf(page, "SafeArea/Body/Ring/Fill").fillAmount;
  EXPECT_GT(fill, 0);
  EXPECT_LT(fill, 1);
  // Half of the file fills the ring to 0.5, and 0.5 * 2 MiB agrees with the 1.0 in the text. The
  // tolerance is one step of the last decimal, since the text is cut down to tenths.
  EXPECT_NEAR(fill * 2, mebibytes, 0.1) << "the ring and the status tell the same share";
  // Ring and count are separate: the bytes move the fill, while the percentage starts only after
  // the copy.
  EXPECT_EQ(TextOf(page, "SafeArea/Body/Ring/Percent"), "0\n%") << "the count waits for the copy";
  Release();
  ASSERT_TRUE(world->StepUntil([] { return CurrentAddonContainer::IsDownloaded(); }));
  EXPECT_EQ(TextOf(page, "SafeArea/Body/Ring/Percent"), "100\n%");
  EXPECT_EQ(ImageOf(page, "SafeArea/Body/Ring/Fill").fillAmount, 1);
}

// Whether the copy ends before the question is opened or while it is on the screen.
struct FinishedCase {
  const char* name;
  bool slow;  // the copy ends while the question is asked, not before it
};

void PrintTo(const FinishedCase& c, std::ostream* stream) { *stream << c.name; }

class CancelAfterFinishTest : public ::testing::TestWithParam<FinishedCase> {};

// An installation that finished is not undone behind the user's back: the question says it is installed and
// offers Open and Remove.
TEST_P(CancelAfterFinishTest, SaysInstalledWithOpenAndRemove) {
  const FinishedCase c = GetParam();
  TempDir served;
  // Filled for the slow row only; where it is empty, the file is copied from the world's own
  // assets folder and ends quickly.
  std::optional<loading_test::LoopbackServer> server;
  if (c.slow) server.emplace(served.path(), 0.05);
  if (server && !server->IsRunning()) GTEST_SKIP() << "the loopback HTTP server did not start (python3 missing?)";
  CatalogWorld world(server ? std::optional(server->Address("/held")) : std::nullopt);
  const auto source = (server ? served.path() : world.assetsDir()) / kFileKey;
  loading_test::WriteRandomFile(source, kFileSize);
  world.ChoosePackaged(kFileKey, source);
  const auto stored = world.StoredPath(kFileKey);
  world.GoTo(Page::AddonInstaller);
  // The copy is over here but the count is not, so the flag is still false and the back key still
  // leads to the question.
  if (!c.slow) {
    ASSERT_TRUE(InstallEnded(world, kFileKey));
  }
  world.PressBack();
  ASSERT_EQ(world.opener().LastOpenedPage(), Page::CancelInstall);
  world.StepFor(ShellWorld::kSettle);
  // The page changes by itself in the slow row, when the copy ends under the open question. In the
  // other row the tap on Yes finds the installation finished and must change the page instead of
  // removing the file.
  if (c.slow) {
    ASSERT_TRUE(Installs(world).Latest(kFileKey)->IsRunning());
    ReleaseHeldTransfer(source);
    ASSERT_TRUE(InstallEnded(world, kFileKey));
  } else {
    world.TapOn("SafeArea/Body/YesButton");
  }

  auto& page = world.CurrentPage();
  // Neither way may leave the question: it turns into the installed notice on the same page, with
  // the two other buttons in place of Yes and No.
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::CancelInstall);
  EXPECT_EQ(TextOf(page, "SafeArea/Body/Question/Text"),
            platform::localization::Translate(CancellInstallPage::INSTALLED_TRANSLATION_KEY));
  EXPECT_FALSE(IsShown(page, "SafeArea/Body/YesButton"));
  EXPECT_FALSE(IsShown(page, "SafeArea/Body/NoButton"));
  EXPECT_TRUE(IsShown(page, "SafeArea/Body/OpenAddonButton"));
  EXPECT_TRUE(IsShown(page, "SafeArea/Body/RemoveButton"));
  EXPECT_TRUE(loading_test::SameContents(stored, source)) << "still installed";
  EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), stored.string()) << "what Open opens";

  // Only this explicit choice deletes the file, and the record of installed files must agree that
  // it is gone.
  world.TapOn("SafeArea/Body/RemoveButton");
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::AddonInfo);
  EXPECT_FALSE(std::filesystem::exists(stored));
  EXPECT_FALSE(world.host().installed().ShownState(kFileKey, std::nullopt).installed);
}

// Both rows end in the same checks, so the notice does not depend on when the copy finished.
INSTANTIATE_TEST_SUITE_P(BeforeOrWhileAsked, CancelAfterFinishTest,
                         ::testing::Values(FinishedCase{"BeforeTheQuestion", false}, FinishedCase{"WhileAsked", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
