#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/ui/TextLayout.h"

struct _TTF_Font;

namespace engine {

// The bundled font family, in four faces (regular, bold, italic, bold italic), opened at whole pixel sizes
// on demand and kept open; the UI system measures labels with it. Main thread only.
class FontLibrary : public FontMetrics {
 public:
  // Expects DejaVuSans.ttf, DejaVuSans-Bold.ttf, DejaVuSans-Oblique.ttf and DejaVuSans-BoldOblique.ttf in
  // `folder`; throws std::runtime_error naming a missing face.
  explicit FontLibrary(const std::filesystem::path& folder);
  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  _TTF_Font* Font(bool bold, bool italic, float size);

  float Width(std::string_view utf8, bool bold, bool italic, float size) override;
  float Ascent(bool bold, bool italic, float size) override;
  float LineHeight(bool bold, bool italic, float size) override;

 private:
  std::filesystem::path _faces[4];
  std::map<std::tuple<int, int>, _TTF_Font*> _open;
};

}  // namespace engine
