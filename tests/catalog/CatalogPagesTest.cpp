/*
 * Drives the list, info and versions pages in a whole test world and checks what they show and
 * where a tap leads. The list tests read the shipped catalog and one fixture list; the info,
 * versions and install tests choose a fixture add-on first, since the pages take the current
 * add-on as they are made. Taps go through the world's input, and the results are read back from
 * the page on top, the opener and CurrentAddonContainer. The install test also fixes the random
 * seed, so that the ad toss has a known outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdChanceGenerator.h"
#include "ads/native/NativeComponentsContainer.h"
#include "catalog/AddonDataList.h"
#include "catalog/AddonListLoader.h"
#include "catalog/CurrentAddonContainer.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toast.h"
#include "platform/desktop/localization/Localization.h"
#include "support/CatalogWorld.h"

namespace {

constexpr const char* kListContent = "SafeArea/Body/List/Viewport/Content";
constexpr const char* kStrip = "SafeArea/Body/Screenshots/Viewport/Strip";

// Returns the same asset key's list that the tests compare the page with, so the expected order is
// the catalog's own and not a copy kept here.
std::shared_ptr<AddonDataList> ShippedCatalog(CatalogWorld& world) {
  return std::static_pointer_cast<AddonDataList>(
      world.content().GetAssetObject("catalog/Catalog", typeid(AddonDataList)));
}

TEST(AddonListTest, ShowsEveryShippedEntryInCatalogOrderWithItsIconAndNameAndANativeAdAsEveryTenthItem) {
  CatalogWorld world;
  // Tall enough that the rows the list makes, those in view and a viewport below, are the whole catalog.
  world.screen().SetSize(1080, 2400);
  world.GoTo(Page::Addons);
  const auto& addons = ShippedCatalog(world)->Addons();
  const auto& items = world.OnCurrentPage(kListContent).children();
  constexpr std::size_t kEvery = AddonListLoader::kAddonsBetweenNativeAds + 1;
  // The integer division counts only full groups, so no ad follows an unfinished one: 12 add-ons
  // with 9 between ads make 12 + 12 / 9 = 13 items. The count is asserted because the loop below
  // indexes the add-ons by it.
  ASSERT_EQ(items.size(), addons.size() + addons.size() / AddonListLoader::kAddonsBetweenNativeAds);
  // Runs behind i by the number of ads passed: item 9 is the ad, so item 10 shows add-on 9.
  std::size_t addon = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With a group of 10, index 9 gives (9 + 1) % 10 == 0 and is the ad's place.
    const bool nativeAd = (i + 1) % kEvery == 0;
    EXPECT_EQ(items[i]->GetComponent<Scripts::AD::Native::NativeComponentsContainer>() != nullptr, nativeAd)
        << "item " << i;
    if (nativeAd) continue;
    EXPECT_EQ(items[i]->Find("Icon")->GetComponent<engine::Image>()->sprite, addons[addon]->Icon()) << "item " << i;
    EXPECT_EQ(items[i]->Find("Name")->GetComponent<engine::Label>()->text,
              platform::localization::Translate(addons[addon]->NameKey()))
        << "item " << i;
    ++addon;
  }
}

TEST(AddonListTest, AnEntryListedTwiceIsShownTwice) {
  CatalogWorld world;
  const auto list = world.engine().container().InstantiatePrefab(*world.fixtures().GetTemplate("RepeatedList"),
                                                                 &world.Find("Canvas"));
  world.Step();  // the list fills as it starts
  const auto lanterns = world.FixtureAddon("Lanterns");
  std::vector<std::shared_ptr<engine::Sprite>> icons;
  for (const auto& item : list->Find("Content")->children())
    icons.push_back(item->Find("Icon")->GetComponent<engine::Image>()->sprite);
  // The entry between the two Lanterns has no icon, and its null holds its place. Had the list
  // dropped the repeated entry, the third element would be missing.
  EXPECT_EQ(icons, (std::vector<std::shared_ptr<engine::Sprite>>{lanterns->Icon(), nullptr, lanterns->Icon()}));
}

TEST(AddonListTest, ATapMakesItsAddonCurrentBeforeTheInfoPageIsMade) {
  CatalogWorld world;
  world.GoTo(Page::Addons);
  const auto& addons = ShippedCatalog(world)->Addons();
  // Index 2 lies before the first ad, so the item's index and the add-on's are still the same.
  const auto& third = *world.OnCurrentPage(kListContent).children()[2];
  const auto rect = third.GetComponent<engine::RectTransform>()->worldRect();
  // The tap goes to the middle of the item's world rectangle through the input, so it also fails
  // if something else covers the item.
  world.Tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::AddonInfo);
  EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), addons[2]);
  // The info page was filled, as it was made, with that add-on.
  EXPECT_EQ(world.OnCurrentPage("SafeArea/Body/Name").GetComponent<engine::Label>()->text,
            platform::localization::Translate(addons[2]->NameKey()));
}

// One fixture add-on and what the info page and then the versions page have to show for it.
struct InfoCase {
  const char* addon;
  std::size_t screenshots;
  bool versionsButton;                      // interactable
  std::optional<std::string> versionsText;  // what the versions page shows; none: the template's text
};

void PrintTo(const InfoCase& c, std::ostream* stream) { *stream << c.addon; }

class AddonInfoTest : public ::testing::TestWithParam<InfoCase> {};

TEST_P(AddonInfoTest, ShowsTheCurrentAddonsTextsScreenshotsAndVersions) {
  const InfoCase c = GetParam();
  CatalogWorld world;
  const auto addon = world.Choose(c.addon);
  world.GoTo(Page::AddonInfo);

  EXPECT_EQ(world.OnCurrentPage("SafeArea/Body/Name").GetComponent<engine::Label>()->text,
            platform::localization::Translate(addon->NameKey()));
  EXPECT_EQ(world.OnCurrentPage("SafeArea/Body/Description").GetComponent<engine::Label>()->text,
            platform::localization::Translate(addon->DescriptionKey()));
  EXPECT_EQ(world.OnCurrentPage("SafeArea/Header/Title").GetComponent<engine::Label>()->text,
            platform::localization::Translate(addon->NameKey()));
  const auto& shots = world.OnCurrentPage(kStrip).children();
  // Asserted and not just expected, since the loop uses the index of each shown screenshot to read
  // the add-on's own list.
  ASSERT_EQ(shots.size(), c.screenshots);
  for (std::size_t i = 0; i < shots.size(); ++i)
    EXPECT_EQ(shots[i]->Find("Picture")->GetComponent<engine::Image>()->sprite, addon->Screenshots()[i]);
  EXPECT_EQ(world.OnCurrentPage("SafeArea/Body/VersionsButton").GetComponent<engine::Button>()->interactable(),
            c.versionsButton);

  // Read from the page's prototype, which no add-on has filled. For an add-on without versions the
  // versions page has to leave this text as it is.
  const std::string templateText = world.content()
                                       .GetTemplate("pages/AddonSupportedVersions")
                                       ->prototype()
                                       .Find("SafeArea/Body/Versions/Text")
                                       ->GetComponent<engine::Label>()
                                       ->text;
  world.GoTo(Page::AddonSupportedVersions);
  EXPECT_EQ(world.OnCurrentPage("SafeArea/Body/AddonName").GetComponent<engine::Label>()->text,
            platform::localization::Translate(addon->NameKey()));
  EXPECT_EQ(world.OnCurrentPage("SafeArea/Body/Versions/Text").GetComponent<engine::Label>()->text,
            c.versionsText.value_or(templateText));
}

// Lanterns has its three versions joined one to a line and an enabled button. Plain has neither
// screenshots nor versions, so it covers the empty strip and the untouched template text.
INSTANTIATE_TEST_SUITE_P(FixtureEntries, AddonInfoTest,
                         ::testing::Values(InfoCase{"Lanterns", 2, true, "1.19\n1.20\n1.21"},
                                           InfoCase{"Plain", 0, false, std::nullopt}),
                         [](const auto& testCase) { return std::string(testCase.param.addon); });

// A tap either opens the versions page and shows no toast, or stays on the info page and shows
// one.
struct VersionsTapCase {
  const char* addon;
  Page opens;                        // the page on top after the tap
  std::optional<std::string> toast;  // the toast's text's key; none: no toast
};

void PrintTo(const VersionsTapCase& c, std::ostream* stream) { *stream << c.addon; }

class VersionsTapTest : public ::testing::TestWithParam<VersionsTapCase> {};

// An add-on without versions keeps the button dimmed, and a tap on it says why instead of doing nothing.
TEST_P(VersionsTapTest, OpensTheVersionsOrSaysWhyThereAreNone) {
  const VersionsTapCase c = GetParam();
  CatalogWorld world;
  world.Choose(c.addon);
  world.GoTo(Page::AddonInfo);
  world.TapOn("SafeArea/Body/VersionsButton");
  world.StepFor(CatalogWorld::kSettle);

  EXPECT_EQ(world.opener().LastOpenedPage(), c.opens);
  const auto toasts = world.engine().scene().FindObjectsOfType<engine::Toast>(false);
  // The toast object has to be in the scene in both cases, shown or not, because front() is read
  // next; whether it appeared is told by IsShowing.
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.front()->IsShowing(), c.toast.has_value());
  if (c.toast) {
    EXPECT_EQ(toasts.front()->text(), platform::localization::Translate(*c.toast));
  }
}

INSTANTIATE_TEST_SUITE_P(FixtureEntries, VersionsTapTest,
                         ::testing::Values(VersionsTapCase{"Lanterns", Page::AddonSupportedVersions, std::nullopt},
                                           VersionsTapCase{"Plain", Page::AddonInfo, "AddonInfo/NoVersions"}),
                         [](const auto& testCase) { return std::string(testCase.param.addon); });

// The first seed whose first ad toss comes up as asked.
std::uint64_t SeedTossing(bool showAd) {
  // Tries the seeds in turn with the same first draw, a number from 0 to 100, that the tap is
  // expected to make. There is no upper bound, so the search ends only while both outcomes of
  // ShouldShowAd can be drawn.
  for (std::uint64_t seed = 1;; ++seed)
    if (AdChanceGenerator::ShouldShowAd(engine::Random(seed).Range(0.0f, 100.0f)) == showAd) return seed;
}

// One outcome of the ad toss and the page, the flag and the ad it has to lead to.
struct BranchCase {
  const char* name;
  bool showAd;
  Page opens;
  bool isDownloadedAfter;  // it was true before the tap
};

void PrintTo(const BranchCase& c, std::ostream* stream) { *stream << c.name; }

class InstallButtonTest : public ::testing::TestWithParam<BranchCase> {};

// The interstitial is asked for on its branch only; the other leaves the ad to the confirmation's choice.
TEST_P(InstallButtonTest, TheAdTossChoosesTheInstallerAfterAnInterstitialOrTheConfirmation) {
  const BranchCase c = GetParam();
  CatalogWorld world(std::nullopt, std::nullopt, /*withAds=*/true);
  world.Choose("Lanterns");
  world.GoTo(Page::AddonInfo);
  // Without a loaded interstitial the branch that shows one could not be told from the other by
  // AdIsShowing.
  ASSERT_TRUE(world.WaitForInterstitial());
  CurrentAddonContainer::SetIsDownloaded(true);  // as after an earlier installation
  // Reseeded right before the tap: a draw in between would use up the number SeedTossing looked
  // at, and the toss would get the next one.
  world.engine().random().Reseed(SeedTossing(c.showAd));
  world.TapOn("SafeArea/Body/InstallButton");
  EXPECT_EQ(world.opener().LastOpenedPage(), c.opens);
  // Going straight to the installer clears the flag of the earlier installation; opening the
  // confirmation leaves it true.
  EXPECT_EQ(CurrentAddonContainer::IsDownloaded(), c.isDownloadedAfter);
  EXPECT_EQ(world.AdIsShowing(), c.showAd);
}

INSTANTIATE_TEST_SUITE_P(BothBranches, InstallButtonTest,
                         ::testing::Values(BranchCase{"Interstitial", true, Page::AddonInstaller, false},
                                           BranchCase{"RewardedConfirmation", false, Page::ConfirmToAdToOpenInstaller,
                                                      true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
