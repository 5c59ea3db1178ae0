/*
 * Lays covers with physics colliders over an ad part and checks that the part stops taking touches
 * for as long as it is covered. A watcher beside the part counts the covers that touch it, and the
 * part's own collider is enabled only while that count is zero. The fixture builds the part and
 * its watcher; each test then adds, moves, closes or destroys covers and steps a few frames before
 * it looks at the count and the collider. Clicks on the ad and on a covering panel go to one
 * shared list, so a tap shows who received it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/admob/AdmobController.h"
#include "ads/native/BoxColliderSizeFitterToTransformSize.h"
#include "ads/native/NativeAdBoxColliderDisabler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderClickHandler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/UiTestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Scripts::AD::Native::NativeAdBoxColliderDisabler;

const std::string kFixtures = ADDON_TEST_FIXTURES_DIR "/ads/facade";
constexpr int kAdOrder = 10;
// The setting is a bit mask and not a layer number: layer 5 is the bit 1 << 5 = 32, while layer 4
// would be 16 and so is outside it.
constexpr int kBlockerLayer = 5;  // the fixture's NativeDisablerLayer is 32

class AdClicks : public engine::Component, public engine::IColliderClickHandler {
 public:
  // Holds a reference, so the ad's clicks land in the fixture's own list, next to those of a
  // panel.
  explicit AdClicks(std::vector<std::string>& clicks) : _clicks(clicks) {}
  void OnMouseUpAsButton() override { _clicks.push_back("Ad"); }

 private:
  std::vector<std::string>& _clicks;
};

// Makes the watcher of `part` in its first update, as a container made by a page's code would.
class MakesWatcherInUpdate : public engine::Component {
 public:
  explicit MakesWatcherInUpdate(GameObject& part) : _part(part) {}
  void Update() override {
    // Update runs again in later frames; the check keeps the first watcher and its count instead
    // of making a new one each time.
    if (!made) made = NativeAdBoxColliderDisabler::CreateFor(_part);
  }
  std::shared_ptr<NativeAdBoxColliderDisabler> made;

 private:
  GameObject& _part;
};

// An ad part "Headline" (centre 300, 300; 400 × 200) on a root canvas of sorting order 10, with its watcher,
// under the facade of the test fixture (whose AdMob settings give NativeDisablerLayer).
class TouchBlocking : public ::testing::Test {
 public:
  void SetUp() override {
    // The scene brings the facade and its AdMob settings, so it is loaded before the watcher is
    // made. If one of the assertions fails, the test body does not run.
    world.LoadScene("scene.json");
    ASSERT_NE(Scripts::AD::AdsController::Instance(), nullptr);
    ASSERT_NE(Scripts::AD::AdsController::Instance()->AdmobController(), nullptr);
    auto adCanvas = world.AddCanvas("AdCanvas", kAdOrder);
    headline = AddCentred(*adCanvas, "Headline", {300, 300}, {400, 200});
    headline->AddComponent<engine::Image>();
    headline->AddComponent<engine::BoxCollider>();
    headline->AddComponent<Scripts::AD::Native::BoxColliderSizeFitterToTransformSize>();
    headline->AddComponent<AdClicks>(clicks);
    // Made after the part has its collider, because that collider is what the watcher switches.
    watcher = NativeAdBoxColliderDisabler::CreateFor(*headline);
    world.Step();
  }

  static std::shared_ptr<GameObject> AddCentred(GameObject& parent, const std::string& name, Vector2 centre,
                                                Vector2 size) {
    auto box = GameObject::Create<engine::RectTransform>(name);
    auto& rect = UiTestWorld::RectOf(*box);
    // With both anchors on the parent's (0, 0) corner, the size delta is the full size and the
    // anchored position counts from that corner. The position is therefore set after the box has
    // its parent.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.sizeDelta = size;
    box->SetParent(&parent);
    rect.SetAnchoredPosition(centre);
    return box;
  }

  // A blocker-like box over the headline on a root canvas of its own, its collider sized to its rectangle.
  std::shared_ptr<GameObject> AddCover(const std::string& name, int sortingOrder, int layer = kBlockerLayer,
                                       Vector2 centre = {350, 300}) {
    auto canvas = world.AddCanvas(name + "Canvas", sortingOrder);
    // By default the cover spans x 200 to 500 and y 150 to 450. The headline spans x 100 to 500
    // and y 200 to 400, so they overlap but neither contains the other.
    auto cover = AddCentred(*canvas, name, centre, {300, 300});
    cover->SetLayer(layer);
    cover->AddComponent<engine::BoxCollider>();
    cover->AddComponent<Scripts::AD::Native::BoxColliderSizeFitterToTransformSize>();
    return cover;
  }

  // A cover of 300 × 300 then spans x 750 to 1050 and y 1550 to 1850: still on the screen, but far
  // from the headline.
  static void MoveAway(GameObject& cover) { UiTestWorld::RectOf(cover).SetAnchoredPosition({900, 1700}); }

  bool HeadlineTakesTouches() { return headline->GetComponent<engine::BoxCollider>()->enabled(); }

  UiTestWorld world{kFixtures, 1080, 1920, UiTestWorld::Fonts::Approximate,
                    [](ProgramHost::Options& host) { host.adNetworks = kFixtures + "/ad_networks.json"; }};
  std::shared_ptr<GameObject> headline;
  std::shared_ptr<NativeAdBoxColliderDisabler> watcher;
  std::vector<std::string> clicks;
};

struct BlockerRow {
  const char* name;
  int layer;
  int sortingOrder;
  bool withRectangle;
  bool blocks;
};

void PrintTo(const BlockerRow& row, std::ostream* stream) { *stream << row.name; }

class Blockers : public TouchBlocking, public ::testing::WithParamInterface<BlockerRow> {};

TEST_P(Blockers, ACoverOnAMaskLayerSortedAtOrAboveTheAdSwitchesThePartOffWhileItStays) {
  const BlockerRow& row = GetParam();
  std::shared_ptr<GameObject> cover;
  if (row.withRectangle) {
    cover = AddCover("Cover", row.sortingOrder, row.layer);
  } else {
    auto canvas = world.AddCanvas("CoverCanvas", row.sortingOrder);
    // The canvas position is read below to place the cover, so the new canvas gets a frame first.
    world.Step();
    cover = GameObject::Create("Cover");
    cover->SetLayer(row.layer);
    cover->SetParent(canvas.get());
    // Turns a world position into one local to the canvas. With the canvas at (540, 960), for
    // example, the local position is (-190, -660).
    cover->transform().localPosition = engine::Vector3{350, 300, 0} - canvas->transform().position();
    // The same area as the cover made by AddCover, so the lack of a rectangle transform is what
    // keeps this one from blocking.
    cover->AddComponent<engine::BoxCollider>()->size = {300, 300, 1};
  }
  world.StepFrames(2);
  EXPECT_EQ(HeadlineTakesTouches(), !row.blocks);
  EXPECT_EQ(watcher->CountOfDisablers(), row.blocks ? 1 : 0);
  // Set through the plain transform, which both kinds of cover have; MoveAway needs a rectangle.
  cover->transform().localPosition = {-2000, -2000, 0};
  world.StepFrames(2);
  EXPECT_TRUE(HeadlineTakesTouches());
  EXPECT_EQ(watcher->CountOfDisablers(), 0);
}

// The ad's order is 10: a cover at 20 or at 10 blocks, one at 9 does not. Layers 0 and 4 are the
// bits 1 and 16, neither of which is in the mask 32.
INSTANTIATE_TEST_SUITE_P(Rows, Blockers,
                         ::testing::Values(BlockerRow{"HigherSortingOrder", kBlockerLayer, kAdOrder + 10, true, true},
                                           BlockerRow{"SameSortingOrder", kBlockerLayer, kAdOrder, true, true},
                                           BlockerRow{"LowerSortingOrder", kBlockerLayer, kAdOrder - 1, true, false},
                                           BlockerRow{"DefaultLayer", 0, kAdOrder + 10, true, false},
                                           BlockerRow{"NeighbouringLayer", 4, kAdOrder + 10, true, false},
                                           BlockerRow{"NoRectangleTransform", kBlockerLayer, kAdOrder + 10, false,
                                                      false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct LeaveRow {
  const char* name;
  std::function<void(GameObject& first, GameObject& second)> leaveOne;
  std::function<void(GameObject& first, GameObject& second)> leaveOther;
};

void PrintTo(const LeaveRow& row, std::ostream* stream) { *stream << row.name; }

class TwoBlockers : public TouchBlocking, public ::testing::WithParamInterface<LeaveRow> {};

TEST_P(TwoBlockers, ThePartStaysOffUntilBothHaveLeft) {
  auto first = AddCover("First", kAdOrder + 1);
  // This one spans x 100 to 400 and y 170 to 470, so it overlaps the headline as well as the first
  // cover.
  auto second = AddCover("Second", kAdOrder + 2, kBlockerLayer, {250, 320});
  world.StepFrames(2);
  EXPECT_EQ(watcher->CountOfDisablers(), 2);
  GetParam().leaveOne(*first, *second);
  world.StepFrames(2);
  // The count goes from 2 to 1 here and the part must stay off. A plain on/off flag would have
  // switched it on when the first cover left.
  EXPECT_FALSE(HeadlineTakesTouches());
  EXPECT_EQ(watcher->CountOfDisablers(), 1);
  GetParam().leaveOther(*first, *second);
  world.StepFrames(2);
  EXPECT_TRUE(HeadlineTakesTouches());
  EXPECT_EQ(watcher->CountOfDisablers(), 0);
}

// The last row acts on each cover's parent, its canvas, so the cover goes without having moved or
// been switched off itself.
INSTANTIATE_TEST_SUITE_P(
    Rows, TwoBlockers,
    ::testing::Values(
        LeaveRow{"FirstMovesAwayThenSecond", [](GameObject& a, GameObject&) { TouchBlocking::MoveAway(a); },
                 [](GameObject&, GameObject& b) { TouchBlocking::MoveAway(b); }},
        LeaveRow{"SecondMovesAwayThenFirst", [](GameObject&, GameObject& b) { TouchBlocking::MoveAway(b); },
                 [](GameObject& a, GameObject&) { TouchBlocking::MoveAway(a); }},
        // A panel closed over the ad and a page destroyed with it must end their cover too.
        LeaveRow{"SecondClosedThenFirstDestroyed", [](GameObject&, GameObject& b) { b.parent()->SetActive(false); },
                 [](GameObject& a, GameObject&) { engine::Destroy(*a.parent()); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(TouchBlocking, AnEndWhoseTestNowFailsIsNotCounted) {
  auto cover = AddCover("Cover", kAdOrder + 5);
  world.StepFrames(2);
  // The order drops to 5, under the ad's 10, before the cover moves. The sorting rule is applied
  // to the end of a contact too, so this end does not count: the count stays 1 and the part stays
  // off.
  cover->parent()->GetComponent<engine::Canvas>()->sortingOrder = kAdOrder - 5;
  MoveAway(*cover);
  world.StepFrames(2);
  EXPECT_EQ(watcher->CountOfDisablers(), 1);
  EXPECT_FALSE(HeadlineTakesTouches());
}

TEST_F(TouchBlocking, ACoverAlreadyThereWhenAWatcherIsMadeMidFrameIsCountedOnce) {
  auto cover = AddCover("Cover", kAdOrder + 5);
  auto body = AddCentred(*headline->parent(), "Body", {300, 300}, {200, 100});
  body->AddComponent<engine::BoxCollider>();
  auto maker = body->AddComponent<MakesWatcherInUpdate>(*body);
  // One frame more than elsewhere, since the watcher is only made in the first frame's update. The
  // cover was there before it and must still be counted, once and not twice.
  world.StepFrames(3);
  ASSERT_NE(maker->made, nullptr);
  EXPECT_EQ(maker->made->CountOfDisablers(), 1);
  EXPECT_FALSE(body->GetComponent<engine::BoxCollider>()->enabled());
  MoveAway(*cover);
  world.StepFrames(2);
  EXPECT_EQ(maker->made->CountOfDisablers(), 0);
  EXPECT_TRUE(body->GetComponent<engine::BoxCollider>()->enabled());
}

struct CountRow {
  const char* name;
  int count;
  bool enabled;
};

void PrintTo(const CountRow& row, std::ostream* stream) { *stream << row.name; }

class CountOfDisablers : public TouchBlocking, public ::testing::WithParamInterface<CountRow> {};

TEST_P(CountOfDisablers, EnablesThePartExactlyAtZero) {
  // Starts from a part that is switched off, so the row with zero has to switch it on and cannot
  // pass by doing nothing.
  watcher->SetCountOfDisablers(7);
  watcher->SetCountOfDisablers(GetParam().count);
  // The count is kept as given, without clamping: -1 stays -1, and it disables the part just as 1
  // does.
  EXPECT_EQ(watcher->CountOfDisablers(), GetParam().count);
  EXPECT_EQ(HeadlineTakesTouches(), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Rows, CountOfDisablers,
                         ::testing::Values(CountRow{"Zero", 0, true}, CountRow{"One", 1, false},
                                           CountRow{"MinusOne", -1, false}, CountRow{"Two", 2, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(TouchBlocking, TheWatcherIsTheNamedSiblingOfItsPartWithThePartsRectangleAndAFrozenBody) {
  auto& icon = UiTestWorld::RectOf(*AddCentred(*headline->parent(), "Icon", {500, 700}, {120, 80}));
  // Uneven values, so that a field left uncopied or swapped shows up. The anchors are apart, which
  // makes the size depend on the parent: on a canvas of 1080 × 1920 the width is 0.2 × 1080 + 120
  // = 336 and the height 0.2 × 1920 + 80 = 464.
  icon.anchorMin = {0.2f, 0.3f};
  icon.anchorMax = {0.4f, 0.5f};
  icon.pivot = {0.25f, 0.75f};
  icon.SetAnchoredPosition({15, -25});
  icon.gameObject().AddComponent<engine::BoxCollider>();
  auto iconWatcher = NativeAdBoxColliderDisabler::CreateFor(icon.gameObject());
  world.Step();

  GameObject& object = iconWatcher->gameObject();
  EXPECT_EQ(object.name(), "Icon BoxColliderDisabler");
  EXPECT_EQ(object.parent(), icon.gameObject().parent());
  const auto& rect = UiTestWorld::RectOf(object);
  EXPECT_EQ(rect.anchorMin, icon.anchorMin);
  EXPECT_EQ(rect.anchorMax, icon.anchorMax);
  EXPECT_EQ(rect.pivot, icon.pivot);
  EXPECT_EQ(rect.anchoredPosition(), icon.anchoredPosition());
  EXPECT_EQ(rect.rect().size(), icon.rect().size());
  // Layer 0 is outside the blocker mask, so a watcher lying over another part is not taken for a
  // cover.
  EXPECT_EQ(object.layer(), 0);
  EXPECT_EQ(iconWatcher->DependentCollider.Lock(), icon.gameObject().GetComponent<engine::BoxCollider>());
  const auto box = object.GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, engine::Vector3(icon.rect().width, icon.rect().height, 1));
  const auto body = object.GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Frozen and without gravity, so physics does not carry the watcher away from its part.
  EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
  EXPECT_FALSE(body->useGravity);
}

struct TapRow {
  const char* name;
  int panelOrder;
  Vector2 panelCentre;
  bool closePanel;
  std::vector<std::string> clicks;
};

void PrintTo(const TapRow& row, std::ostream* stream) { *stream << row.name; }

class TapsOnTheAd : public TouchBlocking, public ::testing::WithParamInterface<TapRow> {};

// A settings-like panel with a button, a blocker on its own canvas; the tap lands on the headline.
TEST_P(TapsOnTheAd, GoToTheUiDrawnOverTheAdOtherwiseToTheAd) {
  const TapRow& row = GetParam();
  auto panel = AddCover("Panel", row.panelOrder, kBlockerLayer, row.panelCentre);
  panel->AddComponent<engine::Image>();
  panel->AddComponent<engine::Button>()->onClick.AddListener([this] { clicks.push_back("Panel"); });
  world.StepFrames(2);
  if (row.closePanel) {
    panel->SetActive(false);
    world.StepFrames(2);
  }
  // The centre of the headline, which also lies inside a panel centred at (350, 300). A panel at
  // (800, 1500) begins at x 650 and is not hit.
  world.Tap(300, 300);
  // Comparing the whole list also rules out a tap that reaches both the panel and the ad, or one
  // of them twice.
  EXPECT_EQ(clicks, row.clicks);
}

INSTANTIATE_TEST_SUITE_P(Rows, TapsOnTheAd,
                         ::testing::Values(TapRow{"CoveredByAPanelAbove", kAdOrder + 10, {350, 300}, false, {"Panel"}},
                                           TapRow{"CoveredAtTheSameOrder", kAdOrder, {350, 300}, false, {"Panel"}},
                                           TapRow{"PanelElsewhere", kAdOrder + 10, {800, 1500}, false, {"Ad"}},
                                           TapRow{"PanelDrawnUnderTheAd", kAdOrder - 5, {350, 300}, false, {"Ad"}},
                                           TapRow{"PanelClosed", kAdOrder + 10, {350, 300}, true, {"Ad"}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
