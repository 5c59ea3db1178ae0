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

Label::FitKey Label::CurrentFitKey() const {
  const Rect area = rectTransform().rect();
  return {area.width, area.height, fontSizeMin, fontSizeMax, bold, italic, enableWordWrapping, richText};
}

void Label::FitSize() {
  const Rect area = rectTransform().rect();
  // Bounds set from code may be anything; whole sizes in the drawable range keep the search short.
  const auto drawable = [](float size) {
    return std::isnan(size) ? kSmallestFontSize : std::clamp(size, kSmallestFontSize, kLargestFontSize);
  };
  const int lowest = static_cast<int>(std::ceil(drawable(std::min(fontSizeMin, fontSizeMax))));
  int low = lowest;
  int high = static_cast<int>(std::floor(drawable(std::max(fontSizeMin, fontSizeMax))));
  int best = lowest;
  // Fitting is monotonic in the size, so a search over whole sizes finds the largest that fits.
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    fontSize = static_cast<float>(middle);
    if (Layout().FitsIn(area.width, area.height)) {
      best = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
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
