#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class ContentFolder;
class ReadContext;
struct RemapTable;

// Decoded sound, ready to mix: samples from -1 to 1, one or two channels interleaved, at the mixer's rate.
// Immutable once made, so the device's thread may read it while the main thread shares it out.
class AudioClip : public Object {
 public:
  AudioClip(std::string key, int channels, std::vector<float> samples);

  const std::string& key() const { return _key; }
  int channels() const { return _channels; }
  std::size_t frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
  // The sample of `channel` in `frame`.
  float Sample(std::size_t frame, int channel) const {
    return _samples[frame * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(channel)];
  }

 private:
  std::string _key;
  int _channels;
  std::vector<float> _samples;
};

// The clips of one content folder, one shared clip per key (content/audio/<key>.wav), decoded when content
// first names it. Main thread only.
class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(const ContentFolder& content) : _content(content) {}
  AudioClipLibrary(const AudioClipLibrary&) = delete;
  AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

  // Throws ContentError naming the sound file when it is missing or cannot be decoded.
  std::shared_ptr<AudioClip> ForKey(const std::string& key);

 private:
  const ContentFolder& _content;
  std::map<std::string, std::shared_ptr<AudioClip>> _clips;
};

template <class T>
struct ContentCodec;

// Content names a clip with {"clip": "<key>"}.
template <>
struct ContentCodec<std::shared_ptr<AudioClip>> {
  static void Read(const nlohmann::json& value, std::shared_ptr<AudioClip>& out, ReadContext& context);
  static void Remap(std::shared_ptr<AudioClip>&, const RemapTable&) {}
};

}  // namespace engine
