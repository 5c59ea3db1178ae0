// The media module's one entry: the SDL family behind the engine's media backend.
#include <cstdint>
#include <filesystem>
#include <string>

#include "backends/sdl/Guarded.h"
#include "backends/sdl/LibraryMessages.h"
#include "backends/sdl/SdlAudioOutput.h"
#include "backends/sdl/SdlClipboard.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlOffscreenTarget.h"
#include "backends/sdl/SdlPictureDecoder.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/media/MediaBackend.h"
#include "engine/modules/LibraryModule.h"

namespace sdl_backend {

namespace {

// Stateless but for its picture decoder. The offscreen target, fonts, audio output and clipboard
// made here delete themselves in Release, so a caller ends them that way. A constructor that
// throws gives null, with the reason written to `error`.
class SdlBackend final : public engine::MediaBackend {
 public:
  engine::MediaWindow* OpenWindow(const engine::WindowSettings& settings, engine::TextSink& error) override {
    // The cast gives Guarded its Result type: a bare nullptr would make that nullptr_t, which the
    // lambda's pointer cannot become.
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
  // The backend owns this one, so callers share it and its surface lock.
  engine::PictureDecoder& Pictures() override { return _pictures; }
  engine::AudioOutput* OpenAudioOutput(int rate, int channels, engine::AudioFeed& feed,
                                       engine::TextSink& error) override {
    return Guarded(error, static_cast<engine::AudioOutput*>(nullptr),
                   [&] { return new SdlAudioOutput(rate, channels, feed); });
  }
  engine::SystemClipboard* OpenClipboard(engine::TextSink& error) override {
    return Guarded(error, static_cast<engine::SystemClipboard*>(nullptr), [] { return new SdlClipboard(); });
  }
  // The qualifier picks the free function; without it the name would find this method, which would
  // call itself without end.
  void SendLibraryMessagesTo(engine::TextSink& log) override { sdl_backend::SendLibraryMessagesTo(log); }

 private:
  SdlPictureDecoder _pictures;
};

}  // namespace

}  // namespace sdl_backend

// The one symbol the module shows.
extern "C" __attribute__((visibility("default"))) engine::ModuleInterfaceEntry<engine::MediaBackend>
    addon_media_backend;
// Writes its own version before comparing, so the caller learns it on a mismatch too. On null,
// `reason` points to a literal that needs no freeing; on success it is left untouched.
extern "C" engine::MediaBackend* addon_media_backend(std::uint32_t expectedVersion, std::uint32_t* moduleVersion,
                                                     const char** reason) noexcept {
  *moduleVersion = engine::kMediaBackendVersion;
  if (expectedVersion != engine::kMediaBackendVersion) {
    *reason = "the module was built for another version of the program";
    return nullptr;
  }
  try {
    // Built on the first call whose version matches, and the same object is returned from then on.
    // Should the constructor throw, the static stays unmade and the next call tries again.
    static sdl_backend::SdlBackend backend;
    return &backend;
  } catch (...) {
    *reason = "the backend could not be made";
    return nullptr;
  }
}
