/*
 * Taps the buttons of the menu pages and checks the page opened and the side it enters from, then
 * clicks buttons of a page that is already sliding out. The opener's guard covers only part of a
 * transition: a click under it is ignored, while a click after it counts even though the old page
 * is still leaving. The position of a new page therefore has to be read before the transition
 * settles.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/Button.h"
#include "support/ShellWorld.h"

namespace {

struct ButtonCase {
  Page from;
  const char* button;  // below the page
  Page to;
  bool backward;
};

// No pair of pages occurs twice in the table, so the two names together make a unique test name.
std::string Name(const ButtonCase& c) { return ToString(c.from) + "To" + ToString(c.to); }

void PrintTo(const ButtonCase& c, std::ostream* stream) { *stream << Name(c); }

class MenuButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(MenuButtonTest, ATapOpensItsPageWithItsTransition) {
  const ButtonCase c = GetParam();
  ShellWorld world;
  world.GoTo(c.from);
  world.TapOn(c.button);
  EXPECT_EQ(world.opener().LastOpenedPage(), c.to);
  const float x = world.CurrentPage().transform().localPosition.x;
  // Only the sign matters: a page starts left of the centre when going back and right of it when
  // going forward.
  EXPECT_TRUE(c.backward ? x < 0 : x > 0) << "the new page stands at " << x;
  world.StepFor(ShellWorld::kSettle);
  EXPECT_EQ(world.PageNames().size(), 1u);  // the old page slid out and is gone
}

INSTANTIATE_TEST_SUITE_P(
    EveryButton, MenuButtonTest,
    ::testing::Values(ButtonCase{Page::MainMenu, "SafeArea/Body/AddonsButton", Page::Addons, false},
                      ButtonCase{Page::MainMenu, "SafeArea/Body/InstructionsButton", Page::Instruction, false},
                      ButtonCase{Page::MainMenu, "SafeArea/Body/SettingsButton", Page::Settings, false},
                      ButtonCase{Page::Settings, "SafeArea/Body/PoliticsButton", Page::Politics, false},
                      ButtonCase{Page::Politics, "SafeArea/Body/AcceptButton", Page::Settings, true}),
    [](const auto& testCase) { return Name(testCase.param); });

TEST(MenuPagesTest, OfTwoQuickClicksOnlyTheFirstOpensItsPage) {
  ShellWorld world;
  world.GoTo(Page::MainMenu);
  world.TapOn("SafeArea/Body/SettingsButton");
  // The main menu is sliding out but still there; its other button is under the guard.
  auto& menu = world.Find("Canvas/Pages/MainMenuPage");
  const auto addons = world.Get<engine::Button>("Canvas/Pages/MainMenuPage/SafeArea/Body/AddonsButton");
  ASSERT_TRUE(menu.activeInHierarchy());
  // Invokes the handler directly, so nothing lying over the button can stop the click and only the
  // guard is left to refuse it.
  addons->onClick.Invoke();
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::Settings);
}

TEST(MenuPagesTest, APageSlidingOutKeepsItsButtonsOnceTheGuardLifts) {
  ShellWorld world;
  world.GoTo(Page::MainMenu);
  world.TapOn("SafeArea/Body/SettingsButton");
  // Four fifths of the transition falls between two events: earlier the guard would still refuse
  // the click, later the old menu and its button would be gone.
  world.StepFor(0.8 * ShellWorld::kTransition);  // past the guard, before the slide-out ends
  ASSERT_FALSE(world.opener().IsOpening());
  world.Get<engine::Button>("Canvas/Pages/MainMenuPage/SafeArea/Body/InstructionsButton")->onClick.Invoke();
  EXPECT_EQ(world.opener().LastOpenedPage(), Page::Instruction);
}

}  // namespace
