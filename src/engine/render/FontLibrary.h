#pragma once

#include <string_view>

#include "engine/modules/ModuleObject.h"
#include "engine/render/FontFaces.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// The bundled font family, in four faces (regular, bold, italic, bold italic), opened at whole pixel sizes
// on demand and kept open; the UI system measures labels with it and the UI renderer draws them with it.
// Throws std::runtime_error with the backend's reason when a face cannot be opened. Main thread only.
class FontLibrary : public FontMetrics {
 public:
  explicit FontLibrary(ModulePtr<FontFaces> faces);

  // The face and whole pixel size a text of `size` is measured and drawn at.
  static int FaceOf(bool bold, bool italic) { return (bold ? 1 : 0) + (italic ? 2 : 0); }
  static int PixelSize(float size);

  FontFaces& faces() { return *_faces; }

  float Width(std::string_view utf8, bool bold, bool italic, float size) override;
  float Ascent(bool bold, bool italic, float size) override;
  float LineHeight(bool bold, bool italic, float size) override;

 private:
  struct FaceMetrics {
    int ascent = 0;
    int lineSkip = 0;
  };
  FaceMetrics Metrics(bool bold, bool italic, float size);

  ModulePtr<FontFaces> _faces;
};

}  // namespace engine
