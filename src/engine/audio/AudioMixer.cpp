/*
 * Keeps a list of playing voices and sums them into stereo buffers. Play adds a voice that stays
 * out of the mix until Commit, after which Mix or Advance moves it on and drops it at its clip's
 * end. The public methods take the lock themselves, while Render and MoveOn expect it to be held
 * already.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

AudioMixer::Voice AudioMixer::Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  // An empty clip would make MoveOn take a remainder by zero and Render read a sample that does
  // not exist.
  if (!clip || clip->frames() == 0) throw std::invalid_argument("A voice needs a clip with sound in it");
  const std::lock_guard lock(_mutex);
  _playing.push_back({++_lastVoice, std::move(clip), loop, std::clamp(volume, 0.0f, 1.0f)});
  return _lastVoice;
}

void AudioMixer::Stop(Voice voice) {
  const std::lock_guard lock(_mutex);
  std::erase_if(_playing, [voice](const Playing& playing) { return playing.voice == voice; });
}

bool AudioMixer::IsPlaying(Voice voice) const {
  const std::lock_guard lock(_mutex);
  return std::any_of(_playing.begin(), _playing.end(),
                     [voice](const Playing& playing) { return playing.voice == voice; });
}

void AudioMixer::Commit(bool muted) {
  const std::lock_guard lock(_mutex);
  for (auto& playing : _playing) playing.committed = true;
  _muted = muted;
}

bool AudioMixer::muted() const {
  const std::lock_guard lock(_mutex);
  return _muted;
}

void AudioMixer::Mix(std::span<float> frames) {
  if (frames.size() % kMixChannels != 0) throw std::invalid_argument("The mix is made of whole stereo frames");
  std::fill(frames.begin(), frames.end(), 0.0f);
  const std::size_t count = frames.size() / kMixChannels;
  const std::lock_guard lock(_mutex);
  // An uncommitted voice fails the first test, so it is neither moved nor erased and still begins
  // at frame 0.
  std::erase_if(_playing,
                [&](Playing& playing) { return playing.committed && !Render(playing, frames.data(), count); });
  // Clamped after all voices are added: two at 0.8 sum to 1.6 and come out as 1.
  for (float& sample : frames) sample = std::clamp(sample, -1.0f, 1.0f);
}

void AudioMixer::Advance(std::size_t frames) {
  const std::lock_guard lock(_mutex);
  std::erase_if(_playing, [&](Playing& playing) { return playing.committed && !MoveOn(playing, frames); });
}

bool AudioMixer::MoveOn(Playing& playing, std::size_t count) {
  const std::size_t length = playing.clip->frames();
  if (playing.loop) {
    // In a clip of 100 frames, frame 90 moved on by 30 lands on 20.
    playing.frame = (playing.frame + count) % length;
    return true;
  }
  playing.frame += count;
  return playing.frame < length;
}

bool AudioMixer::Render(Playing& playing, float* out, std::size_t count) const {
  if (_muted) return MoveOn(playing, count);
  const AudioClip& clip = *playing.clip;
  const std::size_t length = clip.frames();
  const bool stereo = clip.channels() == 2;
  for (std::size_t i = 0; i < count; ++i) {
    const float left = clip.Sample(playing.frame, 0);
    out[2 * i] += playing.volume * left;
    // A mono clip goes to both sides.
    out[2 * i + 1] += playing.volume * (stereo ? clip.Sample(playing.frame, 1) : left);
    if (++playing.frame == length) {
      if (!playing.loop) return false;
      playing.frame = 0;
    }
  }
  return true;
}

}  // namespace engine
