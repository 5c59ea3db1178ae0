/*
 * Opens and measures the four font faces with SDL_ttf. The constructor only checks that the files
 * exist; Font reads and opens a face when it is first wanted, then resizes that same font as calls
 * ask for other sizes. TextWidth and Metrics go through Font, so they change the size of the font
 * that an earlier call returned.
 */
#include "backends/sdl/SdlFonts.h"

#include <SDL2/SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "backends/sdl/Guarded.h"

namespace sdl_backend {

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A file that cannot be opened sets the fail bit without the end bit, and so throws here.
  if (!file.good() && !file.eof()) throw std::runtime_error("The font " + path.string() + " cannot be read");
  return bytes;
}

}  // namespace

SdlFonts::SdlFonts(const std::filesystem::path& folder) {
  // TTF_Init is skipped when SDL_ttf is already running, as for a second SdlFonts.
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    throw std::runtime_error(std::string("The font system cannot start: ") + TTF_GetError());
  // The order is the face number: 0 regular, 1 bold, 2 oblique, 3 bold oblique.
  const char* names[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                          "DejaVuSans-BoldOblique.ttf"};
  for (std::size_t i = 0; i < _faces.size(); ++i) {
    _faces[i].path = folder / names[i];
    if (!std::filesystem::is_regular_file(_faces[i].path))
      throw std::runtime_error("The font " + _faces[i].path.string() + " is missing");
  }
}

SdlFonts::~SdlFonts() {
  // Runs before the members are destroyed, so the fonts close while the bytes they read from still
  // exist.
  for (auto& face : _faces)
    if (face.font != nullptr) TTF_CloseFont(face.font);
}

TTF_Font* SdlFonts::Font(int face, int pixelSize) {
  if (face < 0 || face > 3) throw std::invalid_argument("There are four font faces, not " + std::to_string(face + 1));
  Face& chosen = _faces[static_cast<std::size_t>(face)];
  if (chosen.font == nullptr) {
    // SDL_RWFromConstMem does not copy, so `bytes` must stay unchanged while the font is open. If
    // opening fails, `font` stays null and the next call reads the file again.
    chosen.bytes = ReadWhole(chosen.path);
    SDL_RWops* memory = SDL_RWFromConstMem(chosen.bytes.data(), static_cast<int>(chosen.bytes.size()));
    // The 1 hands `memory` to SDL_ttf, which closes it even when the font does not open.
    chosen.font = memory != nullptr ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
    if (chosen.font == nullptr)
      throw std::runtime_error("The font " + chosen.path.string() + " cannot be opened: " + TTF_GetError());
    chosen.pixelSize = pixelSize;
  } else if (chosen.pixelSize != pixelSize) {
    if (TTF_SetFontSize(chosen.font, pixelSize) != 0)
      throw std::runtime_error("The font " + chosen.path.string() + " cannot be set to " + std::to_string(pixelSize) +
                               " px: " + TTF_GetError());
    // Recorded after the size was set, so a failed change is tried again next time.
    chosen.pixelSize = pixelSize;
  }
  return chosen.font;
}

bool SdlFonts::TextWidth(int face, int pixelSize, const char* text, std::size_t length, int& width,
                         engine::TextSink& error) {
  return Guarded(error, false, [&] {
    TTF_Font* font = Font(face, pixelSize);
    const std::string terminated(text, length);
    int height = 0;
    // Text that cannot be measured counts as 0 wide and still returns true; false means the face
    // itself failed.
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
