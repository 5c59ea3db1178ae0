/*
 * Drives keyboard focus through the world's input and checks which element holds it, whether its
 * ring is shown and which buttons were clicked. The fixture builds one page and steps it before
 * the first key. Two table-driven suites press a sequence of keys and compare the focus or the
 * clicks; the single tests mix keys with taps, the wheel, typing, an overlay and components that
 * want the arrows. The last test draws a page of its own and reads the ring from the pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/MediaObjects.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/ArrowKeysReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextField.h"
#include "support/NameOfRow.h"
#include "support/UiTestWorld.h"

namespace {

using engine::GameObject;
using engine::KeyCode;

// The expected row names below are written out for these numbers: 1200 / 200 = 6 rows make a page,
// and 20 rows make a content 4000 high. Change one of them and the paging, End and wheel
// expectations change too.
constexpr float kRowHeight = 200;
constexpr int kRows = 20;
constexpr float kViewBottom = 400;
constexpr float kViewHeight = 1200;  // six rows in view

// One key press, with Shift held or not. The constants below keep the sequences in the tables
// short.
struct Key {
  KeyCode key;
  bool shift = false;
};
constexpr Key kTab{KeyCode::Tab};
constexpr Key kBackTab{KeyCode::Tab, true};
constexpr Key kDown{KeyCode::DownArrow};
constexpr Key kUp{KeyCode::UpArrow};
constexpr Key kLeft{KeyCode::LeftArrow};
constexpr Key kRight{KeyCode::RightArrow};
constexpr Key kEnter{KeyCode::Return};
constexpr Key kSpace{KeyCode::Space};
constexpr Key kPageDown{KeyCode::PageDown};
constexpr Key kPageUp{KeyCode::PageUp};
constexpr Key kHome{KeyCode::Home};
constexpr Key kEnd{KeyCode::End};

// A small page: a header line (a back button, then a search field), a clamped list of twenty 200-high rows
// seen six at a time, and a bottom line of two buttons. Every click is recorded by name.
class FocusNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = world.AddCanvas("Page");
    AddButton(*canvas, "Back", 40, 1700, 200, 150);
    auto search = UiTestWorld::AddBox(*canvas, "Search", 300, 1700, 700, 150);
    search->AddComponent<engine::Image>();
    field = search->AddComponent<engine::TextField>();

    auto list = UiTestWorld::AddBox(*canvas, "List", 0, kViewBottom, 1080, kViewHeight);
    list->AddComponent<engine::Image>();
    list->AddComponent<engine::RectMask2D>();
    auto content = engine::GameObject::Create<engine::RectTransform>("Content");
    auto& rect = UiTestWorld::RectOf(*content);
    // Anchors and pivot sit at the top left, so the anchored position (0, 0) shows the top of the
    // content and the rest hangs below the view.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.sizeDelta = {1080, kRows * kRowHeight};
    content->SetParent(list.get());
    rect.SetAnchoredPosition({0, 0});
    // The boxes are placed from the content's bottom, so the index is turned round: Row0 gets y =
    // 19 × 200 = 3800, the top, and Row19 gets 0.
    for (int i = 0; i < kRows; ++i)
      AddButton(*content, "Row" + std::to_string(i), 20, (kRows - 1 - i) * kRowHeight, 1040, kRowHeight);
    scroll = list->AddComponent<engine::ScrollRect>();
    // The cast holds because the content was created with a RectTransform. The scroll area takes a
    // shared pointer, which the transform gives of itself.
    scroll->content = std::static_pointer_cast<engine::RectTransform>(content->transform().shared_from_this());
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = engine::ScrollMovementType::Clamped;
    // With culling on, the End and page keys also have to find rows that lie outside the view.
    scroll->cullContent = true;

    AddButton(*canvas, "Ok", 100, 100, 400, 200);
    AddButton(*canvas, "Cancel", 580, 100, 400, 200);
    // Runs once the whole page stands, so no test's first key meets a page that has not been
    // through a frame.
    world.StepFrames(2);
  }

  std::shared_ptr<GameObject> AddButton(GameObject& parent, const std::string& name, float x, float y, float w,
                                        float h) {
    return UiTestWorld::AddButton(parent, name, x, y, w, h, clicks);
  }

  // The key has taken effect when this returns, so tests can read the focus at once. Tests that
  // look at the input of one particular frame use QueueKey and Step instead.
  void Press(Key key) { world.PressKey(key.key, key.shift); }
  void Press(const std::vector<Key>& keys) {
    for (const Key& key : keys) Press(key);
  }

  engine::FocusNavigator& navigator() { return world.ui().focusNavigator(); }

  // The focused element's path below the canvas, "" for none.
  std::string Focused() {
    std::string path;
    // Climbs from the focused object and puts each parent's name in front: Row0, Content/Row0,
    // List/Content/Row0. The walk stops at this fixture's canvas; for an element on another canvas
    // it would run on to that one's root, which is why the overlay test compares pointers.
    for (const GameObject* node = navigator().focused(); node != nullptr && node != canvas.get(); node = node->parent())
      path = path.empty() ? node->name() : node->name() + "/" + path;
    return path;
  }

  // Compares the row's world rectangle with the list's, y 400..1600, with half a unit of tolerance
  // for rounding while scrolling. Gives false when nothing is focused. The const_cast only
  // satisfies RectOf; the object is read, not changed.
  bool FocusedRowInView() {
    const GameObject* focused = navigator().focused();
    if (focused == nullptr) return false;
    const engine::Rect row = UiTestWorld::RectOf(const_cast<GameObject&>(*focused)).worldRect();
    return row.y >= kViewBottom - 0.5f && row.yMax() <= kViewBottom + kViewHeight + 0.5f;
  }

  UiTestWorld world;
  std::shared_ptr<GameObject> canvas;
  std::shared_ptr<engine::TextField> field;
  std::shared_ptr<engine::ScrollRect> scroll;
  std::vector<std::string> clicks;
};

struct MoveCase {
  const char* name;
  std::vector<Key> keys;
  std::string focused;
};

class FocusMoves : public FocusNavigatorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(FocusMoves, KeysMoveTheFocusInReadingOrderAndByDirection) {
  Press(GetParam().keys);
  EXPECT_EQ(Focused(), GetParam().focused);
  // Holds for each row of the table, also where the arrow finds nothing to move to: the key still
  // shows the ring.
  EXPECT_TRUE(navigator().ringShown());
}

// Tab and Shift+Tab enter the list at the first or last row in view, so three Shift+Tabs give
// Cancel, Ok and Row5. The page keys move by the six rows in view: Row1 goes down to Row7 and
// Row19 goes up to Row13, while a step past the end stops at Row19.
INSTANTIATE_TEST_SUITE_P(
    Sequences, FocusMoves,
    ::testing::Values(
        MoveCase{"TabFromNothingTakesTheFirst", {kTab}, "Back"},
        MoveCase{"TabGoesLeftToRightAlongALine", {kTab, kTab}, "Search"},
        MoveCase{"TabEntersTheListAtItsFirstRowInView", {kTab, kTab, kTab}, "List/Content/Row0"},
        MoveCase{"ShiftTabFromNothingTakesTheLast", {kBackTab}, "Cancel"},
        MoveCase{"ShiftTabWrapsFromTheFirstToTheLast", {kTab, kBackTab}, "Cancel"},
        MoveCase{"TabWrapsFromTheLastToTheFirst", {kBackTab, kTab}, "Back"},
        MoveCase{"ShiftTabEntersTheListAtItsLastRowInView", {kBackTab, kBackTab, kBackTab}, "List/Content/Row5"},
        MoveCase{"DownFromTheHeaderEntersTheListInView", {kTab, kTab, kDown}, "List/Content/Row0"},
        MoveCase{"DownWalksTheRows", {kTab, kTab, kTab, kDown, kDown}, "List/Content/Row2"},
        MoveCase{"UpComesBackAlongTheRows", {kTab, kTab, kTab, kDown, kDown, kUp}, "List/Content/Row1"},
        MoveCase{"LeftAndRightGoAlongALine", {kBackTab, kLeft}, "Ok"},
        MoveCase{"AnArrowWithNothingThatWayStays", {kBackTab, kRight}, "Cancel"},
        MoveCase{"EndTakesTheListsLastRow", {kTab, kTab, kTab, kEnd}, "List/Content/Row19"},
        MoveCase{"HomeTakesTheListsFirstRow", {kTab, kTab, kTab, kEnd, kHome}, "List/Content/Row0"},
        MoveCase{"PageDownKeepsThePlaceInTheView", {kTab, kTab, kTab, kDown, kPageDown}, "List/Content/Row7"},
        MoveCase{"PageDownAtTheEndTakesTheLastRow", {kTab, kTab, kTab, kEnd, kPageDown}, "List/Content/Row19"},
        MoveCase{"PageUpTurnsBackAPage", {kTab, kTab, kTab, kEnd, kPageUp}, "List/Content/Row13"},
        MoveCase{"EndWithNothingFocusedTakesThePagesList", {kEnd}, "List/Content/Row19"}),
    NameOfRow{});

TEST_F(FocusNavigatorTest, MovesInTheListKeepTheFocusedRowInView) {
  Press({kTab, kTab, kTab});
  // The view starts with Row0 to Row5, so from the sixth press on each row has to be scrolled into
  // view.
  for (int i = 0; i < 8; ++i) Press(kDown);
  EXPECT_EQ(Focused(), "List/Content/Row8");
  EXPECT_TRUE(FocusedRowInView()) << "a row below the view is scrolled up to its bottom edge";
  // A page is six rows: from Row8 to Row14.
  Press(kPageDown);
  EXPECT_EQ(Focused(), "List/Content/Row14");
  EXPECT_TRUE(FocusedRowInView());
  Press(kEnd);
  EXPECT_TRUE(FocusedRowInView());
  Press(kBackTab);
  EXPECT_EQ(Focused(), "List/Content/Row18") << "inside the list the rows go one by one";
  Press(kHome);
  EXPECT_EQ(Focused(), "List/Content/Row0");
  EXPECT_TRUE(FocusedRowInView());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigatorTest, AfterTheWheelScrolledTheFocusedRowAwayTheKeysTakeUpInTheView) {
  Press({kTab, kTab, kTab, kDown});
  ASSERT_EQ(Focused(), "List/Content/Row1");
  // One unit of the wheel now scrolls one row, so the -6 below moves the list by 1200, exactly one
  // view.
  scroll->scrollSensitivity = kRowHeight;
  // The pointer has to be over the list (y 400..1600) for the wheel to scroll it.
  world.input().QueuePointerMove({540, 1000});
  world.input().QueueScroll({0, -6});  // six rows down: rows 6 to 11 in view
  world.StepFrames(2);
  ASSERT_FALSE(navigator().ringShown());
  // Going on from the focused Row1 would give Row2 and pull the view back to where the user had
  // left it.
  Press(kDown);
  EXPECT_EQ(Focused(), "List/Content/Row7") << "one down from the first row in view";
  EXPECT_TRUE(FocusedRowInView());
}

struct UseCase {
  const char* name;
  std::vector<Key> keys;
  std::vector<std::string> clicks;
};

class FocusUses : public FocusNavigatorTest, public ::testing::WithParamInterface<UseCase> {};

// Each click is recorded by the button's name, so an empty list also shows that moving the focus
// alone clicks nothing.
TEST_P(FocusUses, EnterOrSpaceClicksTheFocusedButton) {
  Press(GetParam().keys);
  EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FocusUses,
    ::testing::Values(UseCase{"EnterClicks", {kTab, kEnter}, {"Back"}},
                      UseCase{"SpaceClicks", {kBackTab, kSpace}, {"Cancel"}},
                      UseCase{"ARowScrolledIntoViewClicks", {kTab, kTab, kTab, kEnd, kEnter}, {"Row19"}},
                      UseCase{"NothingFocusedClicksNothing", {kEnter, kSpace}, {}},
                      UseCase{"MovingClicksNothing", {kTab, kDown, kRight, kPageDown}, {}}),
    NameOfRow{});

TEST_F(FocusNavigatorTest, AKeyTheFocusUsesIsNotSeenByTheFramesOtherReaders) {
  // Queued and stepped by hand, so the input can be asked in the very frame in which the key goes
  // down.
  world.input().QueueKey(KeyCode::Return, true);
  world.Step();
  EXPECT_TRUE(world.input().GetKeyDown(KeyCode::Return)) << "with nothing focused Enter is the frame's";
  // Released before the second press, which otherwise would not be a new key-down.
  world.input().QueueKey(KeyCode::Return, false);
  Press(kTab);
  world.input().QueueKey(KeyCode::Return, true);
  world.Step();
  EXPECT_FALSE(world.input().GetKeyDown(KeyCode::Return)) << "it clicked the focused button";
  EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
}

TEST_F(FocusNavigatorTest, APressOfThePointerHidesTheFocusAndMovesItToWhatItPressed) {
  Press({kTab, kTab, kTab});
  ASSERT_TRUE(navigator().ringShown());
  // The focus moves to the pressed button although no ring is drawn, so the next Tab starts from
  // there and not from Row0.
  world.Tap(300, 200);  // Ok
  EXPECT_FALSE(navigator().ringShown());
  EXPECT_EQ(Focused(), "Ok");
  Press(kTab);
  EXPECT_TRUE(navigator().ringShown());
  EXPECT_EQ(Focused(), "Cancel") << "the keys go on from the element pressed";
  world.input().QueueScroll({0, -1});
  world.StepFrames(2);
  EXPECT_FALSE(navigator().ringShown()) << "the wheel is the pointer's too";
  EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
}

TEST_F(FocusNavigatorTest, TypingInAFieldKeepsTheFocusUntilTab) {
  Press({kTab, kTab, kEnter});
  ASSERT_EQ(world.ui().textFocus().focused(), field.get()) << "Enter on a field starts typing in it";
  // Each of these would move the focus or click if the field were not being typed in.
  Press({kDown, kUp, kSpace, kHome, kEnd, kPageDown});
  EXPECT_EQ(Focused(), "Search");
  EXPECT_EQ(world.ui().textFocus().focused(), field.get());
  Press(kTab);
  EXPECT_EQ(Focused(), "List/Content/Row0");
  EXPECT_EQ(world.ui().textFocus().focused(), nullptr) << "Tab leaves the field";
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusNavigatorTest, AnOverlayOverThePageTakesTheFocusToItsOwnControls) {
  // The overlay is a second canvas with order 5, above the page, and its backdrop covers the whole
  // screen.
  auto overlay = world.AddCanvas("Overlay", 5);
  UiTestWorld::AddBox(*overlay, "Backdrop", 0, 0, 1080, 1920)->AddComponent<engine::Image>();
  AddButton(*overlay->Find("Backdrop"), "Close", 400, 900, 280, 120);
  world.Step();
  Press(kTab);
  EXPECT_EQ(navigator().focused(), overlay->Find("Backdrop/Close"));
  // Close is the overlay's only control, so Tab and Shift+Tab come back to it, and End must not
  // reach the list on the page below.
  Press({kTab, kDown, kEnd, kBackTab});
  EXPECT_EQ(navigator().focused(), overlay->Find("Backdrop/Close"));
  Press(kEnter);
  EXPECT_EQ(clicks, std::vector<std::string>{"Close"});
}

TEST_F(FocusNavigatorTest, AButtonThatCannotBeClickedIsPassedOver) {
  canvas->Find("Search")->SetActive(false);
  canvas->Find("Ok")->GetComponent<engine::Button>()->SetInteractable(false);
  // The first Tab takes Back, the second skips the inactive Search and goes on to the list.
  Press({kTab, kTab});
  EXPECT_EQ(Focused(), "List/Content/Row0");
  Press(kBackTab);
  Press(kBackTab);
  EXPECT_EQ(Focused(), "Cancel");
}

// Wants the arrows while `wanted` says so.
class ArrowSteerer : public engine::Component, public engine::IArrowKeysReader {
 public:
  bool wanted = true;
  bool WantsArrowKeys() const override { return wanted; }
};

TEST_F(FocusNavigatorTest, TheArrowsAreLeftToAComponentThatSteersByThem) {
  auto steerer = canvas->AddComponent<ArrowSteerer>();
  // With the arrows wanted elsewhere, the press focuses nothing at all, where it would otherwise
  // have entered the page.
  Press(kDown);
  EXPECT_EQ(Focused(), "");
  world.input().QueueKey(KeyCode::UpArrow, true);
  world.Step();
  // The key is left in the frame's input as well, so the steering component can read it.
  EXPECT_TRUE(world.input().GetKeyDown(KeyCode::UpArrow));
  world.input().QueueKey(KeyCode::UpArrow, false);
  world.Step();
  Press(kTab);
  EXPECT_EQ(Focused(), "Back") << "Tab is still the focus's";
  // The answer is asked for again at a later key, so a component can give the arrows back at run
  // time. Down from Back then leads into the list.
  steerer->wanted = false;
  Press(kDown);
  EXPECT_EQ(Focused(), "List/Content/Row0");
}

// The ring is drawn over the focused element's edge only while it is shown.
TEST(FocusRing, IsDrawnAlongTheFocusedElementOnlyAfterAKey) {
  // Canvas and picture are both 1080 × 1920, so canvas units and pixels are the same in the checks
  // below.
  UiTestWorld world(ADDON_SOURCE_CONTENT_DIR, 1080, 1920, UiTestWorld::Fonts::Bundled);
  auto canvas = world.AddCanvas("Page");
  auto button = UiTestWorld::AddBox(*canvas, "Button", 100, 1000, 400, 200);
  button->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
  button->AddComponent<engine::Button>();
  world.StepFrames(2);
  const auto target = engine::NewOffscreenTarget(1080, 1920);
  engine::UiRenderer renderer(*target, world.fonts());
  renderer.SetBackground({0, 0, 0, 1});
  // Screen (x, y) from the bottom-left is picture (x, 1919 - y) from the top-left.
  const auto pixel = [&](int x, int y) { return target->PixelAt(x, 1919 - y); };
  constexpr unsigned int kBlue = 0x0000FFFF;

  renderer.Draw(world.engine().scene());
  // The button spans x 100..500 and y 1000..1200, so this pixel lies two inside its left edge.
  EXPECT_EQ(pixel(102, 1100), kBlue) << "no ring before a key";

  world.input().QueueKey(KeyCode::Tab, true);
  world.input().QueueKey(KeyCode::Tab, false);
  world.StepFrames(2);
  renderer.Draw(world.engine().scene());
  // The ring's own colour is not written down; the other edges are compared with this pixel, so
  // restyling the ring does not break the test.
  const unsigned int edge = pixel(102, 1100);
  EXPECT_NE(edge, kBlue) << "the ring runs along the inside of the left edge";
  // 497 is as far from the last column, 499, as 102 is from the first, 100; 1197 stands in the
  // same way to the top row, 1199.
  EXPECT_EQ(pixel(102, 1100), pixel(497, 1100)) << "and of the right edge alike";
  EXPECT_EQ(pixel(300, 1197), edge) << "and of the top edge";
  EXPECT_EQ(pixel(300, 1100), kBlue) << "the middle stays the element's";
  EXPECT_EQ(pixel(95, 1100), 0x000000FFu) << "nothing outside the element";

  world.Tap(300, 1100);
  renderer.Draw(world.engine().scene());
  EXPECT_EQ(pixel(102, 1100), kBlue) << "a tap hides it";
}

}  // namespace
