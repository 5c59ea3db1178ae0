#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

FontMetrics& Label::Metrics() const {
  if (UiSystem* ui = layoutSystem()) return ui->fontMetrics();
  static ApproximateMetrics approximate;  // holds nothing, so one serves every label outside a UI system
  return approximate;
}

namespace {
bool IsDrawableFontSize(const float& size) {
  return size >= Label::kSmallestFontSize && size <= Label::kLargestFontSize;
}
const char* const kFontSizeExpected = "expected a font size from 1 to 1000";
}  // namespace

std::vector<TextRun> Label::Runs() const {
  const TextLook defaults{bold, italic, {color.r, color.g, color.b, color.a}, fontSize};
  return ParseRichText(text, defaults, richText);
}

TextLayout Label::Layout() const {
  return LayOutText(Runs(), rectTransform().rect().width, enableWordWrapping, 1, Metrics());
}

float Label::DrawnScale() const {
  const float scale = rectTransform().lossyScale().x;
  return scale > 0 ? scale : 1;
}

TextLayout Label::LayoutAsDrawn() const {
  const float scale = DrawnScale();
  const auto width = static_cast<float>(std::lround(rectTransform().rect().width * scale));
  // Glyphs are drawn at whole pixel sizes, while the metrics scale a whole size's measure to a fractional
  // one; a fractional size rounded up draws wider than it measures.
  const float pixels = std::max(1.0f, std::round(fontSize * scale));
  return LayOutText(Runs(), width, enableWordWrapping, fontSize > 0 ? pixels / fontSize : scale, Metrics());
}

Label::FitKey Label::CurrentFitKey() const {
  const Rect area = rectTransform().rect();
  return {area.width, area.height, DrawnScale(), fontSizeMin, fontSizeMax, bold, italic, enableWordWrapping, richText};
}

namespace {
// The size at which a text laid out as `layout` at `size` would just fill `area`, were it to grow in
// proportion; within [lowest, highest].
int SizeFilling(const TextLayout& layout, float size, const Rect& area, int lowest, int highest) {
  const double widthShare = layout.width > 0 ? area.width / layout.width : INFINITY;
  const double heightShare = layout.height > 0 ? area.height / layout.height : INFINITY;
  const double filling = std::floor(size * std::min(widthShare, heightShare));
  if (!(filling < highest)) return highest;
  return filling > lowest ? static_cast<int>(filling) : lowest;
}
}  // namespace

void Label::FitSize() {
  // Measured in the screen's pixels, as the text is drawn (see LayoutAsDrawn), so a size that only just fits
  // in canvas units is not taken when it is drawn larger.
  const float scale = DrawnScale();
  const Rect units = rectTransform().rect();
  const Rect area{0, 0, static_cast<float>(std::lround(units.width * scale)),
                  static_cast<float>(std::lround(units.height * scale))};
  // Bounds set from code may be anything; whole sizes in the drawable range keep the search short.
  const auto drawable = [](float size) {
    return std::isnan(size) ? kSmallestFontSize : std::clamp(size, kSmallestFontSize, kLargestFontSize);
  };
  const int lowest = static_cast<int>(std::ceil(drawable(std::min(fontSizeMin, fontSizeMax))));
  int low = lowest;
  int high = static_cast<int>(std::floor(drawable(std::max(fontSizeMin, fontSizeMax))));
  int best = lowest;
  // Fitting is monotonic in the size, so any search over whole sizes finds the largest that fits; each size
  // tried costs measuring the text at it. Text grows about in proportion to its size, so the middle size's
  // layout points at the answer: that size is tried next, then its neighbour on the answer's side, and only
  // where they miss does halving go on.
  int tried = 0;
  int pointed = 0;
  bool lastFits = false;
  while (low <= high) {
    int size = tried == 1 ? pointed : tried == 2 ? pointed + (lastFits ? 1 : -1) : 0;
    if (size < low || size > high) size = low + (high - low) / 2;
    fontSize = static_cast<float>(size);
    const TextLayout layout = LayoutAsDrawn();
    lastFits = layout.FitsIn(area.width, area.height);
    if (lastFits) {
      best = size;
      low = size + 1;
    } else {
      high = size - 1;
    }
    if (tried++ == 0) pointed = SizeFilling(layout, static_cast<float>(size), area, lowest, high);
  }
  fontSize = static_cast<float>(best);
  _fitted = CurrentFitKey();
  _fittedText = text;
}

void Label::ForceMeshUpdate() {
  if (enableAutoSizing) FitSize();
}

void Label::UpdateGeometry() {
  if (enableAutoSizing && !(CurrentFitKey() == _fitted && text == _fittedText)) FitSize();
}

void Label::RegisterType(TypeRegistry& registry) {
  registry.RegisterComponent<Label>("Label")
      .Field("text", &Label::text)
      .Field("color", &Label::color)
      .Field("raycastTarget", &Label::raycastTarget)
      .Field("fontSize", &Label::fontSize, &IsDrawableFontSize, kFontSizeExpected)
      .Field("bold", &Label::bold)
      .Field("italic", &Label::italic)
      .Field("alignment", &Label::alignment)
      .Field("enableWordWrapping", &Label::enableWordWrapping)
      .Field("richText", &Label::richText)
      .Field("enableAutoSizing", &Label::enableAutoSizing)
      .Field("fontSizeMin", &Label::fontSizeMin, &IsDrawableFontSize, kFontSizeExpected)
      .Field("fontSizeMax", &Label::fontSizeMax, &IsDrawableFontSize, kFontSizeExpected);
}

}  // namespace engine
