#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/native/NativeComponentsContainer.h"
#include "catalog/AddonListLoader.h"
#include "catalog/CurrentAddonContainer.h"
#include "engine/content/ReadContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/CatalogWorld.h"

namespace {

constexpr const char* kList = "SafeArea/Body/List";
constexpr const char* kListContent = "SafeArea/Body/List/Viewport/Content";
// The list page's rows: items and ads of one height, one spacing apart, below no top padding.
constexpr double kRowStride = 220 + 28;
constexpr int kEvery = AddonListLoader::kAddonsBetweenNativeAds + 1;

// Entries named "Row <index>" (a key without a translation shows as itself), every even one with an icon.
std::vector<std::shared_ptr<AddonData>> MadeEntries(CatalogWorld& world, int count) {
  const auto& registry = world.fixtures().registry();
  const auto& info = registry.Require(typeid(AddonData));
  engine::ReadContext context("entries made by the test", world.fixtures(), registry);
  std::vector<std::shared_ptr<AddonData>> entries;
  for (int i = 0; i < count; ++i) {
    auto entry = std::static_pointer_cast<AddonData>(info.createAsset());
    nlohmann::json fields = {{"NameKey", "Row " + std::to_string(i)}, {"FileKey", "rows/row.zip"}};
    if (i % 2 == 0) fields["Icon"] = {{"sprite", "addons/lantern_icon"}};
    registry.ReadFields(info, entry.get(), fields, context);
    context.RunDeferred();
    entries.push_back(entry);
  }
  return entries;
}

// A row that reaches into the list's viewport, as it is seen.
struct SeenRow {
  double top;  // below the content's top edge
  double bottom;
  bool ad;
  std::string name;
  std::shared_ptr<engine::Sprite> icon;
  engine::Rect world;
};

// The rows in view, top to bottom, read from where they stand on the screen.
std::vector<SeenRow> RowsInView(CatalogWorld& world) {
  const engine::Rect view = world.OnCurrentPage(kList).GetComponent<engine::RectTransform>()->worldRect();
  engine::GameObject& content = world.OnCurrentPage(kListContent);
  const float contentTop = content.GetComponent<engine::RectTransform>()->worldRect().max().y;
  std::vector<SeenRow> rows;
  for (const auto& child : content.children()) {
    const engine::Rect rect = child->GetComponent<engine::RectTransform>()->worldRect();
    if (!rect.Overlaps(view)) continue;
    SeenRow row{contentTop - rect.max().y, contentTop - rect.y, true, "", nullptr, rect};
    if (!child->GetComponent<Scripts::AD::Native::NativeComponentsContainer>()) {
      row.ad = false;
      row.name = child->Find("Name")->GetComponent<engine::Label>()->text;
      row.icon = child->Find("Icon")->GetComponent<engine::Image>()->sprite;
    }
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end(), [](const SeenRow& a, const SeenRow& b) { return a.top < b.top; });
  return rows;
}

// The rows in view follow one another without a gap, each showing what its place holds: an ad at every tenth
// place, otherwise the next entry, with its name and icon. Returns the first place in view.
int ExpectRowsShowTheirPlaces(CatalogWorld& world, const std::vector<std::shared_ptr<AddonData>>& entries) {
  const auto rows = RowsInView(world);
  EXPECT_FALSE(rows.empty());
  if (rows.empty()) return -1;
  const int first = static_cast<int>(std::lround(rows.front().top / kRowStride));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int place = first + static_cast<int>(i);
    EXPECT_DOUBLE_EQ(rows[i].top, place * kRowStride) << "row " << i << " in view";
    const bool ad = (place + 1) % kEvery == 0;
    EXPECT_EQ(rows[i].ad, ad) << "place " << place;
    if (ad || rows[i].ad) continue;
    const std::size_t entry = static_cast<std::size_t>(place - place / kEvery);
    EXPECT_EQ(rows[i].name, "Row " + std::to_string(entry)) << "place " << place;
    EXPECT_EQ(rows[i].icon, entries[entry]->Icon()) << "place " << place;
  }
  return first;
}

void Wheel(CatalogWorld& world, int steps) {
  world.input().QueuePointerMove({540, 1000});
  for (int i = 0; i < std::abs(steps); ++i) {
    world.input().QueueScroll({0, steps > 0 ? -1.f : 1.f});
    world.Step();
  }
}

void JumpTo(CatalogWorld& world, float below) {
  world.OnCurrentPage(kListContent).GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, below});
  world.StepFrames(2);
}

struct ScrollCase {
  const char* name;
  std::function<void(CatalogWorld&)> scroll;
  int firstPlace;  // the first place in view afterwards; -1: any but the top one
};

void PrintTo(const ScrollCase& c, std::ostream* stream) { *stream << c.name; }

class ListRowsTest : public ::testing::TestWithParam<ScrollCase> {
 protected:
  void SetUp() override {
    world.GoTo(Page::Addons);
    entries = MadeEntries(world, 1000);
    world.OnCurrentPage(kListContent).GetComponent<AddonListLoader>()->ShowAddons(entries);
    world.Step();
  }

  CatalogWorld world;
  std::vector<std::shared_ptr<AddonData>> entries;
};

TEST_P(ListRowsTest, EveryRowInViewShowsItsPlaceAndATapOpensItsOwnAddon) {
  GetParam().scroll(world);
  const int first = ExpectRowsShowTheirPlaces(world, entries);
  if (GetParam().firstPlace >= 0)
    EXPECT_EQ(first, GetParam().firstPlace);
  else
    EXPECT_GT(first, 0);

  // The first item wholly in view: its own add-on becomes current, and the info page shows it.
  const auto rows = RowsInView(world);
  const auto view = world.OnCurrentPage(kList).GetComponent<engine::RectTransform>()->worldRect();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].ad || rows[i].world.max().y > view.max().y || rows[i].world.y < view.y) continue;
    const int place = first + static_cast<int>(i);
    const auto& addon = entries[static_cast<std::size_t>(place - place / kEvery)];
    world.Tap(rows[i].world.x + rows[i].world.width / 2, rows[i].world.y + rows[i].world.height / 2);
    EXPECT_EQ(CurrentAddonContainer::CurrentAddon(), addon);
    EXPECT_EQ(world.OnCurrentPage("SafeArea/Body/Name").GetComponent<engine::Label>()->text, addon->NameKey());
    return;
  }
  ADD_FAILURE() << "no item wholly in view";
}

INSTANTIATE_TEST_SUITE_P(ScrollStates, ListRowsTest,
                         ::testing::Values(ScrollCase{"AtTheTop", [](CatalogWorld&) {}, 0},
                                           ScrollCase{"WheeledDown", [](CatalogWorld& world) { Wheel(world, 40); }, -1},
                                           ScrollCase{"WheeledBackAndForth",
                                                      [](CatalogWorld& world) {
                                                        Wheel(world, 60);
                                                        Wheel(world, -45);
                                                        Wheel(world, 20);
                                                        Wheel(world, -35);
                                                      },
                                                      0},
                                           ScrollCase{"JumpedFarDownAndWheeledBack",
                                                      [](CatalogWorld& world) {
                                                        JumpTo(world, 150000);
                                                        Wheel(world, -30);
                                                      },
                                                      -1},
                                           ScrollCase{"WheeledPastTheEnd",
                                                      [](CatalogWorld& world) {
                                                        JumpTo(world, 270000);
                                                        Wheel(world, 60);
                                                      },
                                                      -1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Content of the right height: the wheel stops with the last entry's row at the bottom of the view, the
// bottom padding below it, and brings the first one back at the top.
TEST_F(ListRowsTest, TheWheelStopsAtTheLastEntryAndAtTheFirst) {
  JumpTo(world, 270000);
  Wheel(world, 60);
  auto rows = RowsInView(world);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().name, "Row 999");
  const auto view = world.OnCurrentPage(kList).GetComponent<engine::RectTransform>()->worldRect();
  const float contentTop = world.OnCurrentPage(kListContent).GetComponent<engine::RectTransform>()->worldRect().max().y;
  EXPECT_FLOAT_EQ(contentTop - static_cast<float>(rows.back().bottom) - 40, view.y);

  JumpTo(world, 3000);
  Wheel(world, -60);
  rows = RowsInView(world);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().name, "Row 0");
  EXPECT_FLOAT_EQ(rows.front().world.max().y, view.max().y);
}

// The list is left somewhere, the user goes elsewhere, and a fresh list page opens: the whole catalog stands
// where it was left in the session; a search's list is not what is kept.
struct KeptCase {
  const char* name;
  std::function<void(CatalogWorld&)> leave;
  float expected;  // how far the content is moved up when the list opens again
};

void PrintTo(const KeptCase& c, std::ostream* stream) { *stream << c.name; }

class KeptListPositionTest : public ::testing::TestWithParam<KeptCase> {};

float ListScrolled(CatalogWorld& world) {
  return world.OnCurrentPage(kListContent).GetComponent<engine::RectTransform>()->anchoredPosition().y;
}

TEST_P(KeptListPositionTest, TheCatalogOpensWhereItWasLeft) {
  CatalogWorld world;
  world.GoTo(Page::Addons);
  GetParam().leave(world);
  world.GoTo(Page::MainMenu);
  world.GoTo(Page::Addons);
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(ListScrolled(world), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KeptListPositionTest,
    ::testing::Values(KeptCase{"NeverScrolled", [](CatalogWorld&) {}, 0},
                      KeptCase{"ScrolledDown", [](CatalogWorld& world) { JumpTo(world, 3 * kRowStride); },
                               3 * kRowStride},
                      KeptCase{"ThroughAnAddonsPage",
                               [](CatalogWorld& world) {
                                 JumpTo(world, 2 * kRowStride);
                                 world.TapOn("SafeArea/Body/List");  // the row in the middle of the view
                                 world.StepFor(CatalogWorld::kSettle);
                                 EXPECT_EQ(world.opener().LastOpenedPage(), Page::AddonInfo);
                                 world.PressBack();
                                 world.StepFor(CatalogWorld::kSettle);
                                 JumpTo(world, 4 * kRowStride);
                               },
                               4 * kRowStride},
                      KeptCase{"ASearchAfterScrolling",
                               [](CatalogWorld& world) {
                                 JumpTo(world, 3 * kRowStride);
                                 auto& loader = *world.OnCurrentPage(kListContent).GetComponent<AddonListLoader>();
                                 loader.ShowAddons(MadeEntries(world, 40));
                                 world.Step();
                                 JumpTo(world, 20 * kRowStride);
                               },
                               3 * kRowStride}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The keys walk the real list, made row by row as it scrolls: the focused row is always one in view, ad rows
// are passed over, and Enter opens the focused row's own add-on.
TEST_F(ListRowsTest, KeysWalkTheListWithTheFocusedRowInViewAndEnterOpensIt) {
  using engine::KeyCode;
  const auto view = world.OnCurrentPage(kList).GetComponent<engine::RectTransform>()->worldRect();
  const auto focusedRow = [&]() -> engine::GameObject& {
    engine::GameObject* row = world.host().ui()->focusNavigator().focused();
    if (row == nullptr || row->parent() != &world.OnCurrentPage(kListContent))
      throw std::runtime_error("The focus is not on a row of the list");
    const engine::Rect rect = row->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_GE(rect.y, view.y - 0.5f);
    EXPECT_LE(rect.max().y, view.max().y + 0.5f);
    return *row;
  };
  const auto focusedName = [&] { return focusedRow().Find("Name")->GetComponent<engine::Label>()->text; };

  world.PressKey(KeyCode::End);
  EXPECT_EQ(focusedName(), "Row 999");
  world.PressKey(KeyCode::Home);
  EXPECT_EQ(focusedName(), "Row 0");
  for (int i = 0; i < kEvery - 1; ++i) world.PressKey(KeyCode::DownArrow);
  EXPECT_EQ(focusedName(), "Row " + std::to_string(kEvery - 1)) << "the ad row at place 9 is passed over";

  // A page down lands the focus as far below as the view is high, at the row standing there.
  const auto placeOf = [&] {
    const float contentTop =
        world.OnCurrentPage(kListContent).GetComponent<engine::RectTransform>()->worldRect().max().y;
    return std::lround((contentTop - focusedRow().GetComponent<engine::RectTransform>()->worldRect().max().y) /
                       kRowStride);
  };
  const long before = placeOf();
  world.PressKey(KeyCode::PageDown);
  const long pageRows = std::lround(view.height / kRowStride);
  EXPECT_NEAR(placeOf(), before + pageRows, 1);
  world.PressKey(KeyCode::PageUp);
  EXPECT_NEAR(placeOf(), before, 1);

  const std::string name = focusedName();
  world.PressKey(KeyCode::Return);
  world.StepFor(1);
  ASSERT_TRUE(CurrentAddonContainer::CurrentAddon());
  EXPECT_EQ(CurrentAddonContainer::CurrentAddon()->NameKey(), name);
  EXPECT_EQ(world.OnCurrentPage("SafeArea/Body/Name").GetComponent<engine::Label>()->text, name);
}

struct ShowCase {
  const char* name;
  int entries;
  std::size_t ads;  // ad rows in the list
};

void PrintTo(const ShowCase& c, std::ostream* stream) { *stream << c.name; }

class ShowAddonsTest : public ::testing::TestWithParam<ShowCase> {};

// After scrolling a long list, showing other entries starts again from the top with only their rows: the
// ad rule counts the entries shown, and no row of the former list is left.
TEST_P(ShowAddonsTest, ShowsTheNewEntriesFromTheTopWithNothingLeftOfTheFormerList) {
  const ShowCase c = GetParam();
  CatalogWorld world;
  // Tall enough that the rows the list makes, those in view and a viewport below, hold every case's places.
  world.screen().SetSize(1080, 2400);
  world.GoTo(Page::Addons);
  auto& loader = *world.OnCurrentPage(kListContent).GetComponent<AddonListLoader>();
  loader.ShowAddons(MadeEntries(world, 1000));
  world.Step();
  Wheel(world, 50);
  const auto shown = MadeEntries(world, c.entries);
  loader.ShowAddons(shown);
  world.StepFrames(2);

  EXPECT_EQ(ExpectRowsShowTheirPlaces(world, shown), 0);
  const auto& rows = world.OnCurrentPage(kListContent).children();
  std::size_t ads = 0;
  for (const auto& row : rows) ads += row->GetComponent<Scripts::AD::Native::NativeComponentsContainer>() ? 1 : 0;
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(c.entries) + c.ads);
  EXPECT_EQ(ads, c.ads);
}

INSTANTIATE_TEST_SUITE_P(Lists, ShowAddonsTest,
                         ::testing::Values(ShowCase{"ThreeEntries", 3, 0}, ShowCase{"NineEndWithAnAd", 9, 1},
                                           ShowCase{"TwelveEntries", 12, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
