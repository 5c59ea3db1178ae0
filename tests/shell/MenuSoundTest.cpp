/*
 * Opens one page per row, mixes a block of samples from the running engine and checks that it
 * holds sound on the main menu and settings pages and pure silence on the others.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "support/ShellWorld.h"

namespace {

struct PageSound {
  Page page;
  bool loops;
};

class MenuSoundTable : public ::testing::TestWithParam<PageSound> {};

// Once a page stands alone (the one before it has slid out), the mix holds the menu loop or nothing.
TEST_P(MenuSoundTable, TheLoopPlaysOnTheMenuPagesOnly) {
  ShellWorld world;
  world.GoTo(GetParam().page);
  std::vector<float> mix(4096);
  world.engine().Service<engine::AudioSystem>().mixer().Mix(mix);
  // The buffer starts at zero, and one nonzero sample proves the loop; silence must hold for all
  // 4096.
  if (GetParam().loops)
    EXPECT_THAT(mix, ::testing::Contains(::testing::Ne(0.0f)));
  else
    EXPECT_THAT(mix, ::testing::Each(0.0f));
}

// Politics is silent though it is reached from the settings, where the loop plays.
INSTANTIATE_TEST_SUITE_P(Pages, MenuSoundTable,
                         ::testing::Values(PageSound{Page::MainMenu, true}, PageSound{Page::Settings, true},
                                           PageSound{Page::StartLoading, false}, PageSound{Page::Instruction, false},
                                           PageSound{Page::Politics, false}, PageSound{Page::Addons, false}),
                         [](const ::testing::TestParamInfo<PageSound>& row) { return ToString(row.param.page); });

}  // namespace
