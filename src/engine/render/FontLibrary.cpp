/*
 * Answers text measurements at fractional font sizes from faces that open only at whole pixel
 * sizes. Each measurement rounds the size, asks the faces at that pixel size and scales the
 * integer result by size over pixel size; a refusal arrives as collected text and is thrown as
 * std::runtime_error.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/modules/TextSink.h"
#include "engine/ui/Label.h"

namespace engine {

FontLibrary::FontLibrary(ModulePtr<FontFaces> faces) : _faces(std::move(faces)) {
  if (!_faces) throw std::invalid_argument("A font library needs its faces");
}

int FontLibrary::PixelSize(float size) {
  // Clamping comes before rounding, so a size beyond a label's limits is measured at the limit.
  // Within them 14.4 gives 14, and an ascent of 12 there is scaled to 12 × 14.4 / 14, about 12.34.
  return static_cast<int>(std::lround(std::clamp(size, Label::kSmallestFontSize, Label::kLargestFontSize)));
}

float FontLibrary::Width(std::string_view utf8, bool bold, bool italic, float size) {
  int width = 0;
  TextCollector error;
  if (!_faces->TextWidth(FaceOf(bold, italic), PixelSize(size), utf8.data(), utf8.size(), width, error))
    throw std::runtime_error(error.text());
  // Measured at a whole pixel size; scaled back so fractional sizes still grow smoothly.
  return static_cast<float>(width) * size / static_cast<float>(PixelSize(size));
}

FontLibrary::FaceMetrics FontLibrary::Metrics(bool bold, bool italic, float size) {
  FaceMetrics metrics;
  TextCollector error;
  if (!_faces->Metrics(FaceOf(bold, italic), PixelSize(size), metrics.ascent, metrics.lineSkip, error))
    throw std::runtime_error(error.text());
  return metrics;
}

float FontLibrary::Ascent(bool bold, bool italic, float size) {
  return static_cast<float>(Metrics(bold, italic, size).ascent) * size / static_cast<float>(PixelSize(size));
}

float FontLibrary::LineHeight(bool bold, bool italic, float size) {
  return static_cast<float>(Metrics(bold, italic, size).lineSkip) * size / static_cast<float>(PixelSize(size));
}

}  // namespace engine
