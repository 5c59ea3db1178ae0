#pragma once

#include <filesystem>
#include <map>
#include <utility>

#include "engine/render/FontFaces.h"

struct _TTF_Font;

namespace sdl_backend {

// The family's four faces through SDL_ttf, each size opened on first use and kept open.
class SdlFonts final : public engine::FontFaces {
 public:
  // Throws std::runtime_error naming a missing face or SDL_ttf's reason.
  explicit SdlFonts(const std::filesystem::path& folder);
  ~SdlFonts() override;
  void Release() override { delete this; }

  // Throws std::runtime_error naming the face when it cannot be opened.
  _TTF_Font* Font(int face, int pixelSize);

  bool TextWidth(int face, int pixelSize, const char* text, std::size_t length, int& width,
                 engine::TextSink& error) override;
  bool Metrics(int face, int pixelSize, int& ascent, int& lineSkip, engine::TextSink& error) override;

 private:
  std::filesystem::path _faces[4];
  std::map<std::pair<int, int>, _TTF_Font*> _open;
};

}  // namespace sdl_backend
