#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The mix: stereo frames, interleaved left and right, at this rate.
inline constexpr int kMixRate = 48000;
inline constexpr int kMixChannels = 2;

// The voices playing, mixed into one output. The main thread starts and stops voices and commits what each
// frame changed; the output device pulls the mix on its own thread. Every call takes one lock, held while a
// buffer is mixed (a few voices, well under a millisecond), so neither side ever sees the other half done.
//
// A voice started in a frame joins the mix when that frame is committed, together with the frame's muting:
// a click and the toggle that mutes it in one frame are silent together. While muted the voices go on
// advancing as they would be heard, and the output is silence.
class AudioMixer {
 public:
  using Voice = std::uint64_t;

  // `clip` from its first frame, once, or round and round; `volume` from 0 to 1.
  Voice Play(std::shared_ptr<const AudioClip> clip, bool loop, float volume);
  // At once; a voice that has ended already is left as it is.
  void Stop(Voice voice);
  // Started and not yet past its clip's end (a looping voice never ends).
  bool IsPlaying(Voice voice) const;

  // The voices started since the last commit join the mix, and the output is muted or heard from here on.
  void Commit(bool muted);
  bool muted() const;

  // Fills `frames` (kMixChannels samples a frame, from -1 to 1) with the next stretch of the mix, advancing
  // every committed voice; a voice that reaches its clip's end stops. Any thread.
  void Mix(std::span<float> frames);
  // Moves every committed voice on by `frames` as Mix would, without making the mix (no one hears it).
  void Advance(std::size_t frames);

 private:
  struct Playing {
    Voice voice;
    std::shared_ptr<const AudioClip> clip;
    bool loop;
    float volume;
    bool committed = false;
    std::size_t frame = 0;
  };

  // Adds `count` frames of `playing` to `out` (when heard) and moves it on; false once it has ended.
  bool Render(Playing& playing, float* out, std::size_t count) const;
  // Moves `playing` on by `count` frames unheard; false once it has ended.
  static bool MoveOn(Playing& playing, std::size_t count);

  mutable std::mutex _mutex;
  std::vector<Playing> _playing;
  Voice _lastVoice = 0;
  bool _muted = false;
};

}  // namespace engine
