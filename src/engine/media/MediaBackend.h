#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioDevice.h"
#include "engine/media/MediaWindow.h"
#include "engine/modules/TextSink.h"
#include "engine/render/FontFaces.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RenderTarget.h"

namespace engine {

// The desktop's clipboard as the backend reaches it; needs an open window. Main thread.
class SystemClipboard : public ModuleObject {
 public:
  // False with the reason written to `error` when the text could not be put there.
  virtual bool SetText(const char* text, std::size_t length, TextSink& error) = 0;
  // Writes what it holds now into `text`: nothing when it holds nothing or no text.
  virtual void ReadText(TextSink& text) const = 0;
};

// Everything the window, drawing, font, picture and sound libraries do for the engine. Only pure virtual
// functions with plain arguments cross it; no exception leaves it (a failure comes back as null or false
// with its reason written to `error`), and what it makes it releases itself (ModuleObject). One per process,
// living as long as the process.
class MediaBackend {
 public:
  virtual MediaWindow* OpenWindow(const WindowSettings& settings, TextSink& error) = 0;
  virtual OffscreenTarget* NewOffscreenTarget(int width, int height, PictureFormat format, TextSink& error) = 0;
  // The bundled family's faces from `folder` (DejaVuSans.ttf, -Bold, -Oblique, -BoldOblique); null with the
  // reason naming a missing face.
  virtual FontFaces* OpenFonts(const char* folder, std::size_t length, TextSink& error) = 0;
  virtual PictureDecoder& Pictures() = 0;
  // The system's default output, pulling interleaved floats at `rate` frames a second from `feed`.
  virtual AudioOutput* OpenAudioOutput(int rate, int channels, AudioFeed& feed, TextSink& error) = 0;
  virtual SystemClipboard* OpenClipboard(TextSink& error) = 0;
  // What the libraries say of themselves (SDL's log, the sound library's complaints) goes to `log`, one line
  // a call from any thread, instead of stderr. `log` lives as long as the process.
  virtual void SendLibraryMessagesTo(TextSink& log) = 0;

 protected:
  virtual ~MediaBackend() = default;
};

// Raised whenever the interface above changes; a module built against another one is refused at load.
inline constexpr std::uint32_t kMediaBackendVersion = 3;

// The media module, the one library that calls the window, drawing, font and picture libraries, and its one
// entry, of the form every module's is (engine/modules/LibraryModule.h), which hands out the backend.
inline constexpr const char* kMediaModule = "addon-media";
inline constexpr const char* kMediaBackendEntry = "addon_media_backend";

}  // namespace engine
