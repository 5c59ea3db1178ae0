#include "platform/share/SdlClipboard.h"

#include <SDL2/SDL.h>

#include <memory>

#include "engine/diagnostics/Log.h"

namespace platform::share {

void SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    engine::Log::Error("Cannot put text on the clipboard: {}", SDL_GetError());
}

std::string SdlClipboard::Text() const {
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
  return text ? std::string(text.get()) : std::string();
}

}  // namespace platform::share
