// The media module's one entry: the SDL family behind the engine's media backend.
#include <filesystem>
#include <string>
#include <type_traits>

#include "backends/sdl/Guarded.h"
#include "backends/sdl/SdlAudioOutput.h"
#include "backends/sdl/SdlClipboard.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlOffscreenTarget.h"
#include "backends/sdl/SdlPictureDecoder.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/media/MediaBackend.h"

namespace sdl_backend {

namespace {

class SdlBackend final : public engine::MediaBackend {
 public:
  explicit SdlBackend(engine::MediaHost& host) : _host(host) {}

  engine::MediaWindow* OpenWindow(const engine::WindowSettings& settings, engine::TextSink& error) override {
    return Guarded(error, static_cast<engine::MediaWindow*>(nullptr), [&] { return new SdlWindow(settings); });
  }
  engine::OffscreenTarget* NewOffscreenTarget(int width, int height, engine::PictureFormat format,
                                              engine::TextSink& error) override {
    return Guarded(error, static_cast<engine::OffscreenTarget*>(nullptr),
                   [&] { return new SdlOffscreenTarget(width, height, format); });
  }
  engine::FontFaces* OpenFonts(const char* folder, std::size_t length, engine::TextSink& error) override {
    return Guarded(error, static_cast<engine::FontFaces*>(nullptr),
                   [&] { return new SdlFonts(std::filesystem::path(std::string(folder, length))); });
  }
  engine::PictureDecoder& Pictures() override { return _pictures; }
  engine::AudioOutput* OpenAudioOutput(int rate, int channels, engine::AudioFeed& feed,
                                       engine::TextSink& error) override {
    return Guarded(error, static_cast<engine::AudioOutput*>(nullptr),
                   [&] { return new SdlAudioOutput(rate, channels, feed); });
  }
  engine::SystemClipboard* OpenClipboard(engine::TextSink& error) override {
    return Guarded(error, static_cast<engine::SystemClipboard*>(nullptr), [&] { return new SdlClipboard(_host); });
  }

 private:
  engine::MediaHost& _host;
  SdlPictureDecoder _pictures;
};

}  // namespace

}  // namespace sdl_backend

extern "C" __attribute__((visibility("default"))) engine::MediaBackendOffer addon_media_backend(
    int expectedVersion, engine::MediaHost* host) noexcept {
  if (expectedVersion != engine::kMediaBackendVersion)
    return {nullptr, engine::kMediaBackendVersion, "the module was built for another version of the program"};
  if (host == nullptr) return {nullptr, engine::kMediaBackendVersion, "the program gave no host"};
  try {
    // The first host stays: the program keeps its one for as long as it runs.
    static sdl_backend::SdlBackend backend(*host);
    return {&backend, engine::kMediaBackendVersion, nullptr};
  } catch (...) {
    return {nullptr, engine::kMediaBackendVersion, "the backend could not be made"};
  }
}

// The entry has the type the program looks it up as.
static_assert(std::is_same_v<decltype(addon_media_backend(0, nullptr)), engine::MediaBackendOffer>);
