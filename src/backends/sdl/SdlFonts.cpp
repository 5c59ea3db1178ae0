#include "backends/sdl/SdlFonts.h"

#include <SDL2/SDL_ttf.h>

#include <stdexcept>
#include <string>

#include "backends/sdl/Guarded.h"

namespace sdl_backend {

SdlFonts::SdlFonts(const std::filesystem::path& folder) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    throw std::runtime_error(std::string("The font system cannot start: ") + TTF_GetError());
  const char* names[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                          "DejaVuSans-BoldOblique.ttf"};
  for (int i = 0; i < 4; ++i) {
    _faces[i] = folder / names[i];
    if (!std::filesystem::is_regular_file(_faces[i]))
      throw std::runtime_error("The font " + _faces[i].string() + " is missing");
  }
}

SdlFonts::~SdlFonts() {
  for (auto& [key, font] : _open) TTF_CloseFont(font);
}

TTF_Font* SdlFonts::Font(int face, int pixelSize) {
  if (face < 0 || face > 3) throw std::invalid_argument("There are four font faces, not " + std::to_string(face + 1));
  const auto key = std::make_pair(face, pixelSize);
  if (auto found = _open.find(key); found != _open.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(_faces[face].string().c_str(), pixelSize);
  if (font == nullptr)
    throw std::runtime_error("The font " + _faces[face].string() + " cannot be opened: " + TTF_GetError());
  _open.emplace(key, font);
  return font;
}

bool SdlFonts::TextWidth(int face, int pixelSize, const char* text, std::size_t length, int& width,
                         engine::TextSink& error) {
  return Guarded(error, false, [&] {
    TTF_Font* font = Font(face, pixelSize);
    const std::string terminated(text, length);
    int height = 0;
    if (TTF_SizeUTF8(font, terminated.c_str(), &width, &height) != 0) width = 0;
    return true;
  });
}

bool SdlFonts::Metrics(int face, int pixelSize, int& ascent, int& lineSkip, engine::TextSink& error) {
  return Guarded(error, false, [&] {
    TTF_Font* font = Font(face, pixelSize);
    ascent = TTF_FontAscent(font);
    lineSkip = TTF_FontLineSkip(font);
    return true;
  });
}

}  // namespace sdl_backend
