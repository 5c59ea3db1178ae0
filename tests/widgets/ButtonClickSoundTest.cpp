/*
 * Checks that a tap taken by a button is heard through the separate click sound object. Each row
 * builds a fresh world with the sound and one button, taps on or beside the button, then reads
 * samples straight from the mixer, so no audio device output has to be inspected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/NameOfRow.h"
#include "support/UiTestWorld.h"
#include "widgets/ButtonClickSound.h"

namespace {

struct ClickRow {
  const char* name;
  bool interactable;
  bool onTheButton;  // the tap lands on it, or beside it
  bool heard;
};

// GoogleTest finds this overload by argument type and prints the row's name instead of its raw
// bytes.
void PrintTo(const ClickRow& row, std::ostream* stream) { *stream << row.name; }

class ClickSoundTable : public ::testing::TestWithParam<ClickRow> {};

// One click sound in the scene, a button that knows nothing of it: a click on the button plays the sound.
TEST_P(ClickSoundTable, AClickThatAButtonTakesPlaysTheSound) {
  const ClickRow& row = GetParam();
  UiTestWorld world;
  auto sound = engine::GameObject::Create("ButtonClickSound");
  sound->AddComponent<engine::AudioListener>();
  auto source = sound->AddComponent<engine::AudioSource>();
  // A constant level makes the result independent of how far playback has got: every sample inside
  // the clip is 0.5.
  source->clip = std::make_shared<engine::AudioClip>("click", 1, std::vector<float>(engine::kMixRate, 0.5f));
  // Otherwise the clip could sound without a click, and the rows expecting silence would fail.
  source->playOnAwake = false;
  sound->AddComponent<ButtonClickSound>();
  world.engine().scene().Adopt(sound, nullptr);
  auto canvas = world.AddCanvas("Canvas");
  auto button = UiTestWorld::AddBox(*canvas, "Button", 100, 100, 400, 200);
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>()->SetInteractable(row.interactable);

  const auto rect = UiTestWorld::RectOf(*button).worldRect();
  // With the box at (100, 100) and 400 × 200 in size, the tap lands at (300, 200), or at (600,
  // 200), which is 100 beyond its right edge.
  world.Tap(rect.x + (row.onTheButton ? rect.width / 2 : rect.width + 100), rect.y + rect.height / 2);
  std::vector<float> mix(8);
  world.engine().Service<engine::AudioSystem>().mixer().Mix(mix);
  EXPECT_THAT(mix, ::testing::Each(row.heard ? 0.5f : 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickSoundTable,
                         ::testing::Values(ClickRow{"OnAButton", true, true, true},
                                           ClickRow{"OnAButtonThatIsNotInteractable", false, true, false},
                                           ClickRow{"BesideTheButton", true, false, false}),
                         NameOfRow{});

}  // namespace
