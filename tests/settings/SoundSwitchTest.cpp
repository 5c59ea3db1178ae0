/*
 * Seeds preferences.json with a sound value, starts the host on it and compares the camera's
 * listener, the button's icon, the mixed samples and the file with what each row expects. One
 * table opens the settings page and taps the button twice; the other looks at the listener between
 * loading the scene and the first frame. The stored value must be written before the host starts,
 * which is why it travels as a setup function passed to the world's constructor. Sound is judged
 * by samples as well as flags, since the loop goes on playing while nothing is heard.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Preferences.h"
#include "engine/ui/Image.h"
#include "support/NameOfRow.h"
#include "support/ShellWorld.h"

namespace {

constexpr const char* kSoundButton = "SafeArea/Body/SoundButton";

// Writes the sound preference into the data folder before the host starts, as an earlier run left it.
ShellWorld::HostSetup StoredVolume(std::optional<int> stored) {
  // Captured by value: the setup outlives this call, so a reference to the parameter would dangle.
  return [stored](ProgramHost::Options& host) {
    // Tests whether a value is present, not whether it is nonzero, so a stored 0 is written and
    // only nullopt leaves the file alone.
    if (stored) engine::Preferences(*host.paths.dataDir / "preferences.json").SetInt("VolumeValue", *stored);
  };
}

// The buffer starts as zeros, so silence reads as 4096 zeros. Takes the base type because the two
// tests build different worlds.
std::vector<float> Mix(TestWorld& world) {
  std::vector<float> out(4096);
  world.engine().Service<engine::AudioSystem>().mixer().Mix(out);
  return out;
}

struct ToggleRow {
  const char* name;
  std::optional<int> stored;
  bool startsOn;
  int storedAfterOneToggle;
  int storedAfterTwo;
};

void PrintTo(const ToggleRow& row, std::ostream* stream) { *stream << row.name; }

class SoundSwitchTable : public ::testing::TestWithParam<ToggleRow> {};

// The settings page's Sound button, tapped twice: after each tap its icon, the listener, what the menu loop
// sounds like in the mix and the stored value.
TEST_P(SoundSwitchTable, EachTapSwitchesTheListenerTheIconAndTheStoredValue) {
  const ToggleRow& row = GetParam();
  ShellWorld world(false, StoredVolume(row.stored));
  world.GoTo(Page::Settings);
  const auto listener = world.Get<engine::AudioListener>("Main Camera");
  const auto loop = world.CurrentPage().GetComponent<engine::AudioSource>();
  const auto expectState = [&](bool on, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(listener->enabled(), on);
    EXPECT_EQ(world.OnCurrentPage(kSoundButton + std::string("/Icon")).GetComponent<engine::Image>()->sprite->key(),
              on ? "ui/sound_on" : "ui/sound_off");
    EXPECT_TRUE(loop->isPlaying()) << "the loop plays on, heard or not";
    // One nonzero sample is enough for on, as a wave passes through zero; off needs zero in every
    // sample.
    if (on)
      EXPECT_THAT(Mix(world), ::testing::Contains(::testing::Ne(0.0f)));
    else
      EXPECT_THAT(Mix(world), ::testing::Each(0.0f));
  };
  // Opens the file anew at each call, so it reads what a later run would find. The default of -1
  // is no valid state, so a missing key fails the comparison.
  const auto stored = [&] {
    return engine::Preferences(world.dataDir() / "data" / "preferences.json").GetInt("VolumeValue", -1);
  };

  expectState(row.startsOn, "as the page opens");
  world.TapOn(kSoundButton);
  expectState(!row.startsOn, "after one tap");
  EXPECT_EQ(stored(), row.storedAfterOneToggle);
  world.TapOn(kSoundButton);
  expectState(row.startsOn, "after two taps");
  EXPECT_EQ(stored(), row.storedAfterTwo);
}

// Only 1 or no value starts as on. A stored 2 starts off, becomes 1 at the first tap and 0 at the
// second; the 2 never comes back.
INSTANTIATE_TEST_SUITE_P(StoredValues, SoundSwitchTable,
                         ::testing::Values(ToggleRow{"FirstRunIsOn", std::nullopt, true, 0, 1},
                                           ToggleRow{"StoredOn", 1, true, 0, 1}, ToggleRow{"StoredOff", 0, false, 1, 0},
                                           ToggleRow{"AnyOtherValueIsOff", 2, false, 1, 0}),
                         NameOfRow{});

struct StartRow {
  const char* name;
  std::optional<int> stored;
  bool heard;
};

void PrintTo(const StartRow& row, std::ostream* stream) { *stream << row.name; }

class StoredSoundAtStartTable : public ::testing::TestWithParam<StartRow> {};

// Before any sound switch exists: the listener takes the stored state as the scene awakes, so the main
// menu's loop is silent from its first frame when sound was switched off.
TEST_P(StoredSoundAtStartTable, TheListenerTakesTheStoredStateAsTheSceneAwakes) {
  const StartRow& row = GetParam();
  // Built from the plainer world so that the test itself loads the scene and can look at the
  // listener before any page is open.
  UiTestWorld world(ADDON_SOURCE_CONTENT_DIR, 1080, 1920, UiTestWorld::Fonts::Approximate, StoredVolume(row.stored));
  world.LoadScene();
  EXPECT_EQ(world.Get<engine::AudioListener>("Main Camera")->enabled(), row.heard) << "before the first frame";
  world.Get<PageOpener>("Canvas/Pages")->Open(Page::MainMenu);
  world.Step();
  if (row.heard)
    EXPECT_THAT(Mix(world), ::testing::Contains(::testing::Ne(0.0f)));
  else
    EXPECT_THAT(Mix(world), ::testing::Each(0.0f));
}

INSTANTIATE_TEST_SUITE_P(StoredValues, StoredSoundAtStartTable,
                         ::testing::Values(StartRow{"NothingStored", std::nullopt, true}, StartRow{"StoredOn", 1, true},
                                           StartRow{"StoredOff", 0, false}, StartRow{"AnyOtherValue", 2, false}),
                         NameOfRow{});

}  // namespace
