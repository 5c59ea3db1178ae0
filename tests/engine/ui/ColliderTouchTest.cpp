/*
 * Checks who receives a tap or a drag where colliders with click handlers lie among canvas
 * graphics. The fixture puts a box with a collider over a full-screen page button; each row
 * changes that scene, sends touches through the world and states the names it expects, in order.
 * Page, colliders and drag recorder write into one shared list, so comparing it shows both who was
 * called and who was not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderClickHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "support/UiTestWorld.h"

namespace {

using engine::GameObject;

// Records the name of its own object, so several of them can share one list. That list belongs to
// the fixture and is declared after the world, so it is destroyed first: write to it on clicks
// only, never while the component is torn down.
class ColliderClicks : public engine::Component, public engine::IColliderClickHandler {
 public:
  explicit ColliderClicks(std::vector<std::string>& clicks) : _clicks(clicks) {}
  void OnMouseUpAsButton() override { _clicks.push_back(gameObject().name()); }

 private:
  std::vector<std::string>& _clicks;
};

// A page that scrolls: it tells when a drag begins.
class DragRecorder : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
 public:
  explicit DragRecorder(std::vector<std::string>& record) : _record(record) {}
  // Only the beginning is recorded, so one drag gives one entry however many moves follow.
  void OnBeginDrag(const engine::PointerEventData&) override { _record.push_back("Drag"); }
  void OnDrag(const engine::PointerEventData&) override {}

 private:
  std::vector<std::string>& _record;
};

// A full-screen page button under an ad-like box (x 100..500, y 100..300) whose collider takes clicks.
class ColliderTouch : public ::testing::Test {
 public:
  void SetUp() override {
    canvas = world.AddCanvas("Canvas");
    auto page = UiTestWorld::AddBox(*canvas, "Page", 0, 0, 1080, 1920);
    page->AddComponent<engine::Image>();
    page->AddComponent<engine::Button>()->onClick.AddListener([this] { clicks.push_back("Page"); });
    ad = UiTestWorld::AddBox(*canvas, "Ad", 100, 100, 400, 200);
    // Drawn but no touch target of its own, so a touch past its collider lands on the page.
    ad->AddComponent<engine::Image>()->raycastTarget = false;
    AddCollider(*ad);
    ad->AddComponent<ColliderClicks>(clicks);
  }

  // A collider over the box's rectangle (its pivot is the bottom-left corner).
  static engine::BoxCollider& AddCollider(GameObject& box) {
    auto collider = box.AddComponent<engine::BoxCollider>();
    // The rectangle is relative to the pivot, so its centre is half its size: (200, 100) for the
    // 400 × 200 ad. It is read once here, so place and size the box before adding the collider.
    const engine::Rect rect = UiTestWorld::RectOf(box).rect();
    collider->center = {rect.width / 2, rect.height / 2, 0};
    // The depth of 1 reaches from z = -0.5 to 0.5. Rows that set the centre's z to -5 move a box
    // to -5.5..-4.5, wholly in front of the ad's.
    collider->size = {rect.width, rect.height, 1};
    return *collider;
  }

  // These members are public because the rows' lambdas reach them from outside the class.
  UiTestWorld world;
  std::shared_ptr<GameObject> canvas;
  std::shared_ptr<GameObject> ad;
  std::vector<std::string> clicks;
};

struct TouchRow {
  const char* name;
  std::function<void(ColliderTouch&)> touch;
  std::vector<std::string> clicks;
};

// GoogleTest finds this by argument type and prints the row's name on a failure instead of the
// bytes of the struct.
void PrintTo(const TouchRow& row, std::ostream* stream) { *stream << row.name; }

class ColliderTouchRows : public ColliderTouch, public ::testing::WithParamInterface<TouchRow> {};

TEST_P(ColliderTouchRows, TheRayBeforeTheGraphics) {
  GetParam().touch(*this);
  EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ColliderTouchRows,
    ::testing::Values(
        TouchRow{"AnEnabledColliderTakesTheTap", [](ColliderTouch& fixture) { fixture.world.Tap(300, 200); }, {"Ad"}},
        TouchRow{"ADisabledColliderLetsItFallThrough",
                 [](ColliderTouch& fixture) {
                   // The tap stays on the ad's middle; with the collider off, the ad's image takes
                   // no touch either, which leaves the page.
                   fixture.ad->GetComponent<engine::BoxCollider>()->SetEnabled(false);
                   fixture.world.Tap(300, 200);
                 },
                 {"Page"}},
        TouchRow{"AnInactiveObjectsColliderToo",
                 [](ColliderTouch& fixture) {
                   fixture.ad->SetActive(false);
                   fixture.world.Tap(300, 200);
                 },
                 {"Page"}},
        TouchRow{"ACulledObjectsCollider",
                 [](ColliderTouch& fixture) {
                   fixture.ad->SetCulled(true);
                   fixture.world.Tap(300, 200);
                 },
                 {"Page"}},
        // The ad reaches past the list's viewport (y below 250), as a scrolled item does.
        TouchRow{"BeyondAClippingMask",
                 [](ColliderTouch& fixture) {
                   // The viewport covers y 0..250 and the ad y 100..300. The tap at 280 hits the
                   // ad's collider outside the mask and goes to the page; the one at 200 is inside
                   // both and goes to the ad.
                   auto viewport = UiTestWorld::AddBox(*fixture.canvas, "Viewport", 0, 0, 1080, 250);
                   viewport->AddComponent<engine::RectMask2D>();
                   fixture.ad->SetParent(viewport.get());
                   fixture.world.Tap(300, 280);
                   fixture.world.Tap(300, 200);
                 },
                 {"Page", "Ad"}},
        TouchRow{"BesideTheCollider", [](ColliderTouch& fixture) { fixture.world.Tap(700, 200); }, {"Page"}},
        // The edge belongs to the box it begins, as the graphics' edges do: no dead line between.
        TouchRow{"OnTheEdgeItSharesWithANeighbour",
                 [](ColliderTouch& fixture) {
                   // The ad ends at x = 100 + 400 = 500, just where this box begins. A tap at 500
                   // must give one name, not two and not none.
                   auto next = UiTestWorld::AddBox(*fixture.canvas, "Next", 500, 100, 400, 200);
                   ColliderTouch::AddCollider(*next);
                   next->AddComponent<ColliderClicks>(fixture.clicks);
                   fixture.world.Tap(500, 200);
                 },
                 {"Next"}},
        // A blocker's box takes no clicks, so it must not swallow the ray.
        TouchRow{"AColliderWithoutAClickHandlerIsPassedThrough",
                 [](ColliderTouch& fixture) {
                   auto cover = UiTestWorld::AddBox(*fixture.canvas, "Cover", 0, 0, 1080, 1920);
                   auto& box = ColliderTouch::AddCollider(*cover);
                   // Puts the cover in front of the ad, so the ray meets it first and has to go on
                   // past it.
                   box.center.z = -5;
                   fixture.world.Tap(300, 200);
                 },
                 {"Ad"}},
        TouchRow{"TheNearerOfTwoColliders",
                 [](ColliderTouch& fixture) {
                   auto front = UiTestWorld::AddBox(*fixture.canvas, "Front", 0, 0, 1080, 1920);
                   ColliderTouch::AddCollider(*front).center.z = -5;
                   front->AddComponent<ColliderClicks>(fixture.clicks);
                   fixture.world.Tap(300, 200);
                 },
                 {"Front"}},
        // A list under a finger on an ad still scrolls, and the ad takes no click.
        TouchRow{"ADragBegunOnTheColliderGoesToThePageUnderIt",
                 [](ColliderTouch& fixture) {
                   fixture.canvas->Find("Page")->AddComponent<DragRecorder>(fixture.clicks);
                   // Both ends lie inside the collider (y 100..300), so it is the drag that costs
                   // the ad its click, not the place of release.
                   fixture.world.Drag({300, 150}, {300, 250});
                 },
                 {"Drag"}},
        TouchRow{"ReleasedOffTheCollider",
                 [](ColliderTouch& fixture) {
                   // Pressed on the ad and released over the page: neither was both pressed and
                   // released, so neither is clicked.
                   fixture.world.Drag({300, 200}, {800, 1000});
                 },
                 {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
