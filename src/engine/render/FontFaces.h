#pragma once

#include <cstddef>

#include "engine/modules/ModuleObject.h"
#include "engine/modules/TextSink.h"

namespace engine {

// A font family's four faces (regular 0, bold 1, italic 2, bold italic 3), each opened at whole pixel sizes
// on demand and kept open. Main thread.
class FontFaces : public ModuleObject {
 public:
  // The width in pixels of `text` (UTF-8); 0 for a text the face cannot measure. False with the reason
  // when the face cannot be opened at that size.
  virtual bool TextWidth(int face, int pixelSize, const char* text, std::size_t length, int& width,
                         TextSink& error) = 0;
  virtual bool Metrics(int face, int pixelSize, int& ascent, int& lineSkip, TextSink& error) = 0;
};

}  // namespace engine
