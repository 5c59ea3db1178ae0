/*
 * Moves text between the program and SDL's clipboard. Failures to set it become a message and
 * false; a failed read writes nothing.
 */
#include "backends/sdl/SdlClipboard.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace sdl_backend {

bool SdlClipboard::SetText(const char* text, std::size_t length, engine::TextSink& error) {
  try {
    // The copy adds the terminator SDL needs.
    if (SDL_SetClipboardText(std::string(text, length).c_str()) == 0) return true;
    const std::string message = std::string("Cannot put text on the clipboard: ") + SDL_GetError();
    error.Write(message.data(), message.size());
  } catch (const std::bad_alloc&) {
    // A fixed text, since joining strings could run out of memory again.
    static constexpr char kNoMemory[] = "Cannot put text on the clipboard: no memory for it";
    error.Write(kNoMemory, sizeof kNoMemory - 1);
  }
  return false;
}

void SdlClipboard::ReadText(engine::TextSink& text) const {
  // SDL allocates this buffer, so SDL_free must release it.
  const std::unique_ptr<char, decltype(&SDL_free)> held(SDL_GetClipboardText(), &SDL_free);
  if (held) text.Write(held.get(), std::strlen(held.get()));
}

}  // namespace sdl_backend
