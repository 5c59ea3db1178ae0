// The list page's search field over the shipped catalog, typed into through the real input queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/native/NativeComponentsContainer.h"
#include "catalog/AddonListLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "platform/desktop/localization/Localization.h"
#include "support/CatalogWorld.h"

namespace {

constexpr const char* kListContent = "SafeArea/Body/List/Viewport/Content";
constexpr const char* kNothingFound = "SafeArea/Body/NothingFound";
constexpr const char* kSearch = "SafeArea/Search";

// The list page, in `language`, with its search field focused.
class ListSearch {
 public:
  explicit ListSearch(const std::string& language = "English") {
    world.engine().Service<platform::localization::Localization>().SetCurrentLanguage(language);
    world.GoTo(Page::Addons);
    world.TapOn(kSearch);
  }

  void Type(const std::string& text) {
    world.input().QueueText(text);
    world.StepFrames(2);  // the items replaced go at the end of the frame
  }
  void PressEscape() { world.PressBack(); }

  // What the list shows, in order: each add-on's name, "ad" for a native ad.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const auto& item : world.OnCurrentPage(kListContent).children()) {
      if (item->GetComponent<Scripts::AD::Native::NativeComponentsContainer>() != nullptr)
        shown.push_back("ad");
      else
        shown.push_back(item->Find("Name")->GetComponent<engine::Label>()->text);
    }
    return shown;
  }
  bool NothingFoundShown() { return world.OnCurrentPage(kNothingFound).activeInHierarchy(); }

  CatalogWorld world;
};

TEST(AddonListSearchTest, TypingKeepsTheMatchingAddOnsInCatalogOrderAndEscapeBringsAllBack) {
  ListSearch page;
  const auto all = page.Shown();
  EXPECT_FALSE(page.NothingFoundShown());

  page.Type("S");
  page.Type("KY");
  EXPECT_EQ(page.Shown(), std::vector<std::string>{"Sky Islands"});

  page.Type(" islandz");
  EXPECT_TRUE(page.Shown().empty());
  EXPECT_TRUE(page.NothingFoundShown());
  EXPECT_EQ(page.world.OnCurrentPage(kNothingFound).GetComponent<engine::Label>()->text,
            "No add-on matches your search");

  page.PressEscape();
  EXPECT_EQ(page.Shown(), all) << "every entry again, the native ad in its place";
  EXPECT_FALSE(page.NothingFoundShown());
  EXPECT_EQ(page.world.PageNames().back(), "AddonsPage") << "the Escape that emptied the field went back too";
}

TEST(AddonListSearchTest, ANativeAdFollowsTheNinthAddOnShownNotTheNinthOfTheCatalog) {
  ListSearch page;
  page.Type("e");  // all shipped names but Orbital Station and Sky Islands hold one
  const std::vector<std::string> expected{
      "Stormwatch Castle", "Pastel Blocks",  "Knights of the Realm",   "Lava Leap",     "Cozy Furniture",
      "Steam Railways",    "Harvest Valley", "Hide and Seek: Village", "Dragon Tamers", "ad",
      "Retro Pixels"};
  EXPECT_EQ(page.Shown(), expected);
}

TEST(AddonListSearchTest, InRussianTheRussianNamesAreSearchedWithoutCase) {
  ListSearch page("Russian");
  page.Type("ЛАВ");
  EXPECT_EQ(page.Shown(), std::vector<std::string>{"Прыжки над лавой"});
  page.Type("щ");
  EXPECT_EQ(page.world.OnCurrentPage(kNothingFound).GetComponent<engine::Label>()->text, "Ничего не найдено");
}

}  // namespace
