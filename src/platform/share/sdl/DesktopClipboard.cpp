// The media module's entry for the clipboard (platform/share/SdlClipboard.h).
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/diagnostics/Log.h"
#include "platform/share/SdlClipboard.h"

namespace platform::share {

namespace {

// Through SDL's video subsystem, which the window has started.
class DesktopClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override {
    if (SDL_SetClipboardText(text.c_str()) != 0)
      engine::Log::Error("Cannot put text on the clipboard: {}", SDL_GetError());
  }

  std::string Text() const override {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? std::string(text.get()) : std::string();
  }
};

}  // namespace

}  // namespace platform::share

extern "C" platform::share::media_entry::OpenClipboard addon_media_open_clipboard;

extern "C" void addon_media_open_clipboard(std::unique_ptr<platform::share::Clipboard>& clipboard) {
  clipboard = std::make_unique<platform::share::DesktopClipboard>();
}
