/*
 * Drives an AudioMixer by hand, with no engine around it, and checks the samples it writes. A
 * table row plays its voices, commits them muted, mixes the frames nobody should hear, then
 * commits again with the row's own mute flag and compares what comes out next. A voice takes part
 * in mixing from the Commit after its Play, so the order of Play, Commit and Mix decides what is
 * heard. The two tests after the table follow single voices through that order and check when they
 * end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "support/NameOfRow.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using ::testing::FloatNear;
using ::testing::Pointwise;

struct VoiceSpec {
  int channels;
  std::vector<float> samples;
  bool loop = false;
  float volume = 1;
};

// A table row: voices started and committed, `unheardFrames` mixed while muted, then `heardFrames` mixed
// with the output `muted` or not, which must come out as `expected` (left and right interleaved).
struct MixRow {
  const char* name;
  std::vector<VoiceSpec> voices;
  std::size_t unheardFrames;
  bool muted;
  std::vector<float> expected;
};

void PrintTo(const MixRow& row, std::ostream* stream) { *stream << row.name; }

std::vector<float> MixFrames(AudioMixer& mixer, std::size_t frames) {
  std::vector<float> out(frames * engine::kMixChannels, 7.0f);  // anything not written shows
  mixer.Mix(out);
  return out;
}

class MixTable : public ::testing::TestWithParam<MixRow> {};

TEST_P(MixTable, MixesTheCommittedVoices) {
  const MixRow& row = GetParam();
  AudioMixer mixer;
  for (const auto& voice : row.voices)
    mixer.Play(std::make_shared<AudioClip>("clip", voice.channels, voice.samples), voice.loop, voice.volume);
  // Committing muted lets the voices move on during the unheard frames. With no unheard frames
  // nothing is mixed before the next Commit, so they are still at their first frame there.
  mixer.Commit(true);
  if (row.unheardFrames > 0) {
    EXPECT_THAT(MixFrames(mixer, row.unheardFrames), ::testing::Each(0.0f));
  }
  mixer.Commit(row.muted);
  // Two values make one frame, so six expected values ask for three frames. Pointwise also fails
  // if the lengths differ.
  EXPECT_THAT(MixFrames(mixer, row.expected.size() / 2), Pointwise(FloatNear(1e-6f), row.expected));
}

// In AMutedLoopComesRoundUnheard, 4 unheard frames of a 3-frame loop end one frame into the second
// round, so 0.2 is heard first. In TheSumStopsAtFullScale, 0.7 + 0.7 = 1.4 is held to 1.
INSTANTIATE_TEST_SUITE_P(
    Mixer, MixTable,
    ::testing::Values(
        MixRow{"MonoGoesToBothSidesThenSilence", {{1, {0.1f, -0.2f}}}, 0, false, {0.1f, 0.1f, -0.2f, -0.2f, 0, 0}},
        MixRow{"StereoKeepsItsSides", {{2, {0.1f, -0.1f, 0.2f, -0.2f}}}, 0, false, {0.1f, -0.1f, 0.2f, -0.2f, 0, 0}},
        MixRow{"VolumeScales", {{1, {0.5f, 0.5f}, false, 0.5f}}, 0, false, {0.25f, 0.25f, 0.25f, 0.25f}},
        MixRow{"VoicesAddUp", {{1, {0.2f}}, {2, {0.3f, -0.3f}}}, 0, false, {0.5f, -0.1f, 0, 0}},
        MixRow{"TheSumStopsAtFullScale", {{2, {0.7f, -0.7f}}, {2, {0.7f, -0.7f}}}, 0, false, {1, -1}},
        MixRow{"ALoopComesRound", {{1, {0.1f, 0.2f}, true}}, 0, false, {0.1f, 0.1f, 0.2f, 0.2f, 0.1f, 0.1f}},
        MixRow{"MutedIsSilence", {{1, {0.1f, 0.2f}, true}}, 0, true, {0, 0, 0, 0}},
        MixRow{"AMutedVoiceMovesOnUnheard", {{1, {0.1f, 0.2f, 0.3f}}}, 1, false, {0.2f, 0.2f, 0.3f, 0.3f, 0, 0}},
        MixRow{"AMutedLoopComesRoundUnheard", {{1, {0.1f, 0.2f, 0.3f}, true}}, 4, false, {0.2f, 0.2f, 0.3f, 0.3f}},
        MixRow{"AOneShotMutedPastItsEndIsOver", {{1, {0.1f, 0.2f}}}, 2, false, {0, 0}}),
    NameOfRow{});

TEST(AudioMixerTest, AVoiceIsHeardFromTheCommitOfItsFrameOn) {
  AudioMixer mixer;
  // Unmuted beforehand, so the silence below can come only from the voice not being committed yet.
  mixer.Commit(false);
  const auto voice = mixer.Play(std::make_shared<AudioClip>("tone", 1, std::vector<float>{0.5f, 0.25f}), false, 1);
  EXPECT_THAT(MixFrames(mixer, 1), ::testing::Each(0.0f));
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.Commit(false);
  EXPECT_THAT(MixFrames(mixer, 1), ::testing::Each(0.5f)) << "it starts from its first frame once committed";
}

TEST(AudioMixerTest, AOneShotEndsAtItsLastFrameAndStopEndsAVoiceAtOnce) {
  AudioMixer mixer;
  const auto clip = std::make_shared<AudioClip>("tone", 1, std::vector<float>{0.5f, 0.5f});
  const auto once = mixer.Play(clip, false, 1);
  const auto looped = mixer.Play(clip, true, 0.5f);
  mixer.Commit(false);
  // Two frames use up the one-shot exactly and bring the loop back to its start; the loop's half
  // volume then gives 0.5 * 0.5 = 0.25.
  MixFrames(mixer, 2);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(looped));
  EXPECT_THAT(MixFrames(mixer, 1), ::testing::Each(0.25f));
  mixer.Stop(looped);
  EXPECT_FALSE(mixer.IsPlaying(looped));
  // No Commit comes between Stop and this mix: unlike Play, Stop does not wait for one.
  EXPECT_THAT(MixFrames(mixer, 1), ::testing::Each(0.0f));
}

}  // namespace
