/*
 * Turns a clip key named in content into a shared, decoded AudioClip. Reading a clip field asks
 * the context's library for the key; the library decodes the sound on the first request and hands
 * out the same object afterwards. Failures while loading leave the library as ContentError, which
 * the field reader reports through its context.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavFile.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/ReadContext.h"
#include "engine/files/RegularFile.h"

namespace engine {

namespace {
// Minutes of sound, far more than an interface needs, and a bound on what a broken file can take.
constexpr std::size_t kSoundFileLimit = 32 * 1024 * 1024;
}  // namespace

AudioClip::AudioClip(std::string key, int channels, std::vector<float> samples)
    : _key(std::move(key)), _channels(channels), _samples(std::move(samples)) {
  if (channels != 1 && channels != 2) throw std::invalid_argument("A clip has one or two channels");
  // The channel check above runs first, so this never divides by zero; 5 samples in 2 channels
  // leave 1 over and are refused.
  if (_samples.size() % static_cast<std::size_t>(channels) != 0)
    throw std::invalid_argument("A clip's samples make whole frames");
}

std::shared_ptr<AudioClip> AudioClipLibrary::ForKey(const std::string& key) {
  // Inserts an empty slot before decoding, so both catch blocks erase it: a failed key leaves no
  // entry, and the next request tries the file again.
  auto& slot = _clips[key];
  if (slot) return slot;
  const std::string file = "audio/" + key + ".wav";
  try {
    auto sound = DecodeWav(ReadWholeFile(_content.Resolve(file), kSoundFileLimit), kMixRate);
    slot = std::make_shared<AudioClip>(key, sound.channels, std::move(sound.samples));
  } catch (const ContentError&) {
    _clips.erase(key);
    throw;
  } catch (const std::exception& error) {
    _clips.erase(key);
    throw ContentError(file, "", error.what());
  }
  return slot;
}

void ContentCodec<std::shared_ptr<AudioClip>>::Read(const nlohmann::json& value, std::shared_ptr<AudioClip>& out,
                                                    ReadContext& context) {
  if (value.is_null()) {
    out = nullptr;
    return;
  }
  const std::string key = content_detail::ReadFileKey(value, "clip", "audio", context);
  try {
    out = context.assetLibrary<AudioClipLibrary>().ForKey(key);
  } catch (const ContentError& error) {
    context.Fail("the clip '" + key + "' cannot be used: " + error.what());
  }
}

}  // namespace engine
