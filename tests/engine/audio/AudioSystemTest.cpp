/*
 * Runs sources and listeners in a whole TestWorld and checks what reaches the mixer. Objects are
 * adopted into the scene, Step runs a frame, at whose end voices and mute state are committed, and
 * the tests then pull samples out of the audio system's mixer themselves. The tables cover which
 * listeners let sound through, including changes made during a frame's update. The later tests
 * follow the position of a sound, which moves on both with the engine's clock and with the frames
 * mixed here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/CoreTestSupport.h"
#include "support/NameOfRow.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using ::testing::Each;
using ::testing::FloatNear;

constexpr double kQuarter = 0.25;  // a frame of 12,000 sound frames
// Must stay the same length of time as kQuarter: the tests work out positions by taking one
// Step(kQuarter) as this many frames.
constexpr std::size_t kQuarterFrames = engine::kMixRate / 4;

// A mono clip with one value throughout, so a heard frame reads the same wherever a looping voice
// has got to.
std::shared_ptr<AudioClip> Level(float level, std::size_t frames) {
  return std::make_shared<AudioClip>("level", 1, std::vector<float>(frames, level));
}

// Each frame's sample tells where in the clip the mix is: frame i is (i + 1) / frames.
std::shared_ptr<AudioClip> Ramp(std::size_t frames) {
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i + 1) / static_cast<float>(frames);
  return std::make_shared<AudioClip>("ramp", 1, std::move(samples));
}

std::shared_ptr<AudioSource> AddSource(TestWorld& world, std::shared_ptr<AudioClip> clip, bool loop) {
  auto object = engine::GameObject::Create("Source");
  auto source = object->AddComponent<AudioSource>();
  // Clip and loop are set before Adopt, because the source starts playing as it awakes there; set
  // afterwards, they would come too late for that first play.
  source->clip = std::move(clip);
  source->loop = loop;
  world.engine().scene().Adopt(object, nullptr);  // awakes, and so plays
  return source;
}

std::shared_ptr<AudioListener> AddListener(TestWorld& world, bool active = true) {
  auto object = engine::GameObject::Create("Main Camera");
  auto listener = object->AddComponent<AudioListener>();
  // Switched before adoption, so with `active` false the listener enters the scene on an object
  // that is already inactive.
  object->SetActive(active);
  world.engine().scene().Adopt(object, nullptr);
  return listener;
}

// Takes frames as an audio device would, and so moves the voices on: two calls in a row give
// consecutive parts of a sound.
std::vector<float> Mix(TestWorld& world, std::size_t frames) {
  std::vector<float> out(frames * engine::kMixChannels);
  world.engine().Service<engine::AudioSystem>().mixer().Mix(out);
  return out;
}

// Sound must be heard only if all three conditions hold. Without a listener, `enabled` and
// `onActiveObject` are not used.
struct ListenerRow {
  const char* name;
  bool hasListener;
  bool enabled;
  bool onActiveObject;
  bool heard;
};

void PrintTo(const ListenerRow& row, std::ostream* stream) { *stream << row.name; }

class ListenerTable : public ::testing::TestWithParam<ListenerRow> {};

TEST_P(ListenerTable, SoundIsHeardOnlyThroughAnEnabledListenerOnAnActiveObject) {
  const ListenerRow& row = GetParam();
  TestWorld world;
  if (row.hasListener) AddListener(world, row.onActiveObject)->SetEnabled(row.enabled);
  AddSource(world, Level(0.5f, 100), true);
  // Without this frame neither the new voice nor the listener's state would be committed to the
  // mixer.
  world.Step();
  EXPECT_THAT(Mix(world, 4), Each(row.heard ? 0.5f : 0.0f));
}

// Disabled and OnAnInactiveObject each break one condition and keep the other, so a check of just
// one of them fails a row.
INSTANTIATE_TEST_SUITE_P(Listeners, ListenerTable,
                         ::testing::Values(ListenerRow{"Enabled", true, true, true, true},
                                           ListenerRow{"Disabled", true, false, true, false},
                                           ListenerRow{"OnAnInactiveObject", true, true, false, false},
                                           ListenerRow{"None", false, false, false, false}),
                         NameOfRow{});

// `arrange` runs once both listeners are in the scene and before the first frame, so the frame's
// end sees just its outcome.
struct TwoListenersRow {
  const char* name;
  std::function<void(AudioListener& first, AudioListener& second)> arrange;
  bool heard;
};

void PrintTo(const TwoListenersRow& row, std::ostream* stream) { *stream << row.name; }

class TwoListeners : public ::testing::TestWithParam<TwoListenersRow> {};

// Of two listeners, either one enabled on an active object lets sound be heard.
TEST_P(TwoListeners, EitherEnabledOneLetsSoundBeHeard) {
  const TwoListenersRow& row = GetParam();
  TestWorld world;
  const auto first = AddListener(world);
  const auto second = AddListener(world);
  row.arrange(*first, *second);
  AddSource(world, Level(0.5f, 100), true);
  world.Step();
  EXPECT_THAT(Mix(world, 4), Each(row.heard ? 0.5f : 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TwoListeners,
    ::testing::Values(
        TwoListenersRow{"BothEnabled", [](AudioListener&, AudioListener&) {}, true},
        TwoListenersRow{"FirstDisabled", [](AudioListener& a, AudioListener&) { a.SetEnabled(false); }, true},
        TwoListenersRow{"SecondDisabled", [](AudioListener&, AudioListener& b) { b.SetEnabled(false); }, true},
        TwoListenersRow{"BothDisabled",
                        [](AudioListener& a, AudioListener& b) {
                          a.SetEnabled(false);
                          b.SetEnabled(false);
                        },
                        false},
        TwoListenersRow{"FirstDestroyedSecondDisabled",
                        [](AudioListener& a, AudioListener& b) {
                          // The second listener is disabled as well, since an enabled one would
                          // let sound be heard and hide whether the destroyed one still counts.
                          engine::Destroy(a.gameObject());
                          b.SetEnabled(false);
                        },
                        false},
        TwoListenersRow{"FirstOnAnInactiveObjectSecondDisabled",
                        [](AudioListener& a, AudioListener& b) {
                          // The first listener itself stays enabled; only its object is switched
                          // off.
                          a.gameObject().SetActive(false);
                          b.SetEnabled(false);
                        },
                        false}),
    NameOfRow{});

// `inUpdate` is run from inside a frame's update, after one frame has already been committed with
// or without a listener.
struct MidFrameRow {
  const char* name;
  bool listenerBefore;  // an enabled one, before the frame
  std::function<void(TestWorld&)> inUpdate;
  bool heard;
};

void PrintTo(const MidFrameRow& row, std::ostream* stream) { *stream << row.name; }

class ListenerChangedMidFrame : public ::testing::TestWithParam<MidFrameRow> {};

// What a frame's update does to the listeners counts at that frame's end.
TEST_P(ListenerChangedMidFrame, CountsAtTheFramesEnd) {
  const MidFrameRow& row = GetParam();
  TestWorld world;
  if (row.listenerBefore) AddListener(world);
  AddSource(world, Level(0.5f, 100), true);
  world.Step();
  // The director joins after the first Step, so its probe makes the change during the second one.
  // The callback holds `row` and `world` by reference; both outlive the Steps that call it.
  auto director = core_test::MakeObject("Director", nullptr, {"director"});
  director->GetComponent<core_test::Probe>()->When(core_test::Probe::Callback::Update,
                                                   [&](core_test::Probe&) { row.inUpdate(world); });
  world.engine().scene().Adopt(director, nullptr);
  // The result is dropped. Mixing here means the second Step has to change a mixer that has
  // already run in the first frame's state.
  Mix(world, 4);
  world.Step();
  EXPECT_THAT(Mix(world, 4), Each(row.heard ? 0.5f : 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ListenerChangedMidFrame,
    ::testing::Values(MidFrameRow{"Added", false, [](TestWorld& w) { AddListener(w); }, true},
                      MidFrameRow{"AddedOnAnInactiveObject", false, [](TestWorld& w) { AddListener(w, false); }, false},
                      MidFrameRow{"Disabled", true,
                                  [](TestWorld& w) { w.Get<AudioListener>("Main Camera")->SetEnabled(false); }, false},
                      MidFrameRow{"Destroyed", true, [](TestWorld& w) { engine::Destroy(w.Find("Main Camera")); },
                                  false},
                      MidFrameRow{"MovedUnderAnInactiveObject", true,
                                  [](TestWorld& w) {
                                    auto parent = engine::GameObject::Create("Off");
                                    parent->SetActive(false);
                                    w.engine().scene().Adopt(parent, nullptr);
                                    // The listener and its own object keep their settings. The
                                    // inactive parent alone must silence it, so the check has to
                                    // take the whole chain of parents into account.
                                    w.Find("Main Camera").SetParent(parent.get());
                                  },
                                  false}),
    NameOfRow{});

// The listener mutes at the end of the frame that disables it, and the source plays on unheard meanwhile:
// enabled again, it is heard where it has got to, not where it was muted.
TEST(AudioSystemTest, ASourcePlaysOnUnheardWhileTheListenerIsDisabled) {
  TestWorld world;
  const auto listener = AddListener(world);
  // Four quarters make a clip of 48,000 frames, or one second. It does not loop, so it must be
  // long enough to be still playing after three more quarter-second Steps.
  const auto source = AddSource(world, Ramp(4 * kQuarterFrames), false);
  world.Step(kQuarter);  // committed at the frame's end: it starts from here
  const auto ramp = source->clip;
  EXPECT_THAT(Mix(world, 1), Each(FloatNear(ramp->Sample(0, 0), 1e-7f)));

  listener->SetEnabled(false);
  world.Step(kQuarter);
  // Silent, yet this mixed frame counts towards the position worked out below.
  EXPECT_THAT(Mix(world, 1), Each(0.0f));
  world.Step(kQuarter);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Sound is muted: the audio listener is disabled"));

  listener->SetEnabled(true);
  world.Step(kQuarter);
  // The voice has moved by one frame in each of the two mixes above and by 12,000 in each of the
  // three Steps since its commit: 2 + 3 * 12,000 = 36,002. Had it paused while muted, the sample
  // would come from much earlier in the ramp.
  EXPECT_THAT(Mix(world, 1), Each(FloatNear(ramp->Sample(2 + 3 * kQuarterFrames, 0), 1e-7f)));
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "Sound is on: the audio listener is enabled"));
}

TEST(AudioSystemTest, HeadlessASoundEndsOnTheEnginesClockAndTheSilenceIsToldOnce) {
  TestWorld world;
  AddListener(world);
  // 6,000 frames, an eighth of a second: shorter than one Step, so it must end within the first
  // Step that moves it.
  const auto shortSound = AddSource(world, Level(0.5f, kQuarterFrames / 2), false);
  const auto loop = AddSource(world, Level(0.25f, kQuarterFrames / 2), true);
  EXPECT_FALSE(world.engine().Service<engine::AudioSystem>().hasDevice());
  world.Step(kQuarter);
  // The first Step commits the sound at its end, so none of that quarter second counts against its
  // length.
  EXPECT_TRUE(shortSound->isPlaying());
  world.Step(kQuarter);
  EXPECT_FALSE(shortSound->isPlaying()) << "a quarter of a second has passed, twice its length";
  EXPECT_TRUE(loop->isPlaying());
  const auto entries = world.log().Entries();
  // Two frames have run in silence by now, so a message logged for each frame would be counted
  // twice.
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const auto& entry) {
                            return entry.message == "Sound is silent: a headless run has no audio device";
                          }),
            1);
}

TEST(AudioSystemTest, ASourceStopsWhenItIsDestroyedAndPlayStartsItAgainFromTheTop) {
  TestWorld world;
  AddListener(world);
  const auto source = AddSource(world, Ramp(100), true);
  world.Step();
  // Moves the voice ten frames in, so that a restart can be told from playing on.
  Mix(world, 10);
  source->Play();
  // Commits the restart without any time passing. The next sample must be 1 / 100 = 0.01; a voice
  // that had played on would give 0.11, and old and new together 0.12.
  world.Step(0);
  EXPECT_THAT(Mix(world, 1), Each(FloatNear(0.01f, 1e-7f))) << "from its first frame";
  EXPECT_THAT(Mix(world, 1), Each(FloatNear(0.02f, 1e-7f)));
  engine::Destroy(source->gameObject());
  // The source is looked at after the frame that carries out the destruction. The shared pointer
  // held by the test keeps the component readable.
  world.Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_THAT(Mix(world, 4), Each(0.0f));
}

}  // namespace
