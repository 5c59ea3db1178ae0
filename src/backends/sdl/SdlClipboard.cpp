#include "backends/sdl/SdlClipboard.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace sdl_backend {

void SdlClipboard::SetText(const char* text, std::size_t length) {
  try {
    if (SDL_SetClipboardText(std::string(text, length).c_str()) == 0) return;
    const std::string message = std::string("Cannot put text on the clipboard: ") + SDL_GetError();
    _host.LogError(message.data(), message.size());
  } catch (const std::bad_alloc&) {
    static constexpr char kNoMemory[] = "Cannot put text on the clipboard: no memory for it";
    _host.LogError(kNoMemory, sizeof kNoMemory - 1);
  }
}

void SdlClipboard::ReadText(engine::TextSink& text) const {
  const std::unique_ptr<char, decltype(&SDL_free)> held(SDL_GetClipboardText(), &SDL_free);
  if (held) text.Write(held.get(), std::strlen(held.get()));
}

}  // namespace sdl_backend
