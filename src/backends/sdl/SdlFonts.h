#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "engine/render/FontFaces.h"

struct _TTF_Font;

namespace sdl_backend {

// The family's four faces through SDL_ttf: each face's file is read into memory once, on its first use, and
// opened as one font whose size is set to whatever is measured or drawn next; setting the size of a face
// gives the same glyphs as opening the file at that size.
class SdlFonts final : public engine::FontFaces {
 public:
  // Throws std::runtime_error naming a missing face or SDL_ttf's reason.
  explicit SdlFonts(const std::filesystem::path& folder);
  ~SdlFonts() override;
  void Release() override { delete this; }

  // The face at `pixelSize`, until the next call. Throws std::runtime_error naming the face when it cannot be
  // opened or sized.
  _TTF_Font* Font(int face, int pixelSize);

  bool TextWidth(int face, int pixelSize, const char* text, std::size_t length, int& width,
                 engine::TextSink& error) override;
  bool Metrics(int face, int pixelSize, int& ascent, int& lineSkip, engine::TextSink& error) override;

 private:
  struct Face {
    std::filesystem::path path;
    std::string bytes;  // the file, which the font reads from for as long as it is open
    _TTF_Font* font = nullptr;
    int pixelSize = 0;  // the size it is set to
  };

  std::array<Face, 4> _faces;
};

}  // namespace sdl_backend
