/*
 * Adapts what the media backend makes to the engine's own interfaces. Each function reaches the
 * backend through Media(); those that make an object run the call inside ModuleMade, which hands
 * it a sink for the failure reason and keeps the result in an owning pointer. Sound flows the
 * other way: the backend's output calls back into the device here, which pulls from the mixer.
 */
#include "engine/media/MediaObjects.h"

#include <span>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/diagnostics/Log.h"
#include "engine/media/MediaLoader.h"
#include "engine/modules/TextSink.h"

namespace engine {

namespace {

// The mixer on the backend's output; the output is released, and stops calling, before the mixer goes.
class MediaAudioDevice final : public AudioDevice, private AudioFeed {
 public:
  // The device passes itself as the feed while still being constructed, so it must stay at one
  // address for as long as the output lives.
  explicit MediaAudioDevice(AudioMixer& mixer)
      : _mixer(mixer), _output(ModuleMade<AudioOutput>([this](TextSink& error) {
          return Media().OpenAudioOutput(kMixRate, kMixChannels, *this, error);
        })) {}

 private:
  // `count` is in floats, not frames: 512 stereo frames are 1024.
  void Fill(float* samples, std::size_t count) override { _mixer.Mix(std::span<float>(samples, count)); }

  // Declared before the output, so it is bound by the time opening the output can lead to a Fill.
  AudioMixer& _mixer;
  ModulePtr<AudioOutput> _output;
};

class DesktopClipboard final : public Clipboard {
 public:
  explicit DesktopClipboard(ModulePtr<SystemClipboard> clipboard) : _clipboard(std::move(clipboard)) {}

  void SetText(const std::string& text) override {
    TextCollector error;
    // The caller is not told of a failure; the log is the one place it shows.
    if (!_clipboard->SetText(text.data(), text.size(), error)) Log::Error("{}", error.text());
  }
  std::string Text() const override {
    TextCollector text;
    _clipboard->ReadText(text);
    return text.text();
  }

 private:
  ModulePtr<SystemClipboard> _clipboard;
};

}  // namespace

std::shared_ptr<Texture> LoadPicture(const std::filesystem::path& file) {
  return Texture::Load(file, Media().Pictures());
}

std::shared_ptr<Texture> PictureDecodedWhenDrawn(const std::filesystem::path& file) {
  return Texture::OfFile(file, Media().Pictures());
}

std::unique_ptr<FontLibrary> OpenFonts(const std::filesystem::path& folder) {
  // A named copy, because the backend gets a bare pointer and length that must stay valid
  // throughout the call.
  const std::string name = folder.string();
  return std::make_unique<FontLibrary>(
      ModuleMade<FontFaces>([&](TextSink& error) { return Media().OpenFonts(name.data(), name.size(), error); }));
}

ModulePtr<OffscreenTarget> NewOffscreenTarget(int width, int height, PictureFormat format) {
  return ModuleMade<OffscreenTarget>(
      [&](TextSink& error) { return Media().NewOffscreenTarget(width, height, format, error); });
}

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioMixer& mixer) { return std::make_unique<MediaAudioDevice>(mixer); }

std::unique_ptr<Clipboard> OpenDesktopClipboard() {
  return std::make_unique<DesktopClipboard>(
      ModuleMade<SystemClipboard>([](TextSink& error) { return Media().OpenClipboard(error); }));
}

}  // namespace engine
