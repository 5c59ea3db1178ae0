/*
 * Opens the bundled fonts through SDL_ttf and measures text with them. Each request becomes a face
 * index and a whole pixel size, which together are the key of a cache of open fonts. Measurements
 * are taken at that whole size and then scaled to the size asked for, so layout can use fractional
 * sizes without opening a font for each.
 */
#include "engine/render/sdl/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/Label.h"

namespace engine {

namespace {
// Regular is 0, bold 1, italic 2 and bold italic 3; the constructor's list of names must keep this
// order.
int FaceIndex(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }
int PixelSize(float size) {
  // The clamp bounds how many sizes can be opened for a face.
  return static_cast<int>(std::lround(std::clamp(size, Label::kSmallestFontSize, Label::kLargestFontSize)));
}
}  // namespace

FontLibrary::FontLibrary(const std::filesystem::path& folder) {
  // SDL_ttf is shared by the whole process, so it is started only when nothing else has done so.
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    throw std::runtime_error(std::string("The font system cannot start: ") + TTF_GetError());
  const char* names[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                          "DejaVuSans-BoldOblique.ttf"};
  for (int i = 0; i < 4; ++i) {
    _faces[i] = folder / names[i];
    // The four files are checked up front, so a missing face fails at the start and not when the
    // first label needs it.
    if (!std::filesystem::is_regular_file(_faces[i]))
      throw std::runtime_error("The font " + _faces[i].string() + " is missing");
  }
}

FontLibrary::~FontLibrary() {
  // Pointers handed out by Font end here: the library owns them, and callers must not close them.
  for (auto& [key, font] : _open) TTF_CloseFont(font);
}

_TTF_Font* FontLibrary::Font(bool bold, bool italic, float size) {
  // Sizes 11.6 and 12.4 both round to 12 and share one open font.
  const auto key = std::make_tuple(FaceIndex(bold, italic), PixelSize(size));
  if (auto found = _open.find(key); found != _open.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(_faces[std::get<0>(key)].string().c_str(), std::get<1>(key));
  if (font == nullptr)
    throw std::runtime_error("The font " + _faces[std::get<0>(key)].string() + " cannot be opened: " + TTF_GetError());
  _open.emplace(key, font);
  return font;
}

float FontLibrary::Width(std::string_view utf8, bool bold, bool italic, float size) {
  int width = 0;
  int height = 0;
  // A string_view need not end in a zero byte, which the C function relies on.
  const std::string text(utf8);
  // Text that cannot be measured counts as having no width, while a font that cannot be opened
  // still throws from Font.
  if (TTF_SizeUTF8(Font(bold, italic, size), text.c_str(), &width, &height) != 0) return 0;
  // Measured at a whole pixel size; scaled back so fractional sizes still grow smoothly.
  return static_cast<float>(width) * size / static_cast<float>(PixelSize(size));
}

float FontLibrary::Ascent(bool bold, bool italic, float size) {
  return static_cast<float>(TTF_FontAscent(Font(bold, italic, size))) * size / static_cast<float>(PixelSize(size));
}

float FontLibrary::LineHeight(bool bold, bool italic, float size) {
  return static_cast<float>(TTF_FontLineSkip(Font(bold, italic, size))) * size / static_cast<float>(PixelSize(size));
}

}  // namespace engine
