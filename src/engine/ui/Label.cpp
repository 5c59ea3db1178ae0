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

std::vector<TextRun> Label::TextRuns() const {
  const TextLook defaults{bold, italic, {color.r, color.g, color.b, color.a}, fontSize};
  return ParseRichText(text, defaults, richText);
}

std::vector<TextRun> Label::Runs() const {
  // A cut made for another text, or before the ellipsis was switched off, is not drawn.
  if (ellipsis && !_cut.empty() && text == _fittedText) return _cut;
  return TextRuns();
}

TextLayout Label::Layout() const {
  return LayOutText(Runs(), rectTransform().rect().width, enableWordWrapping, 1, Metrics());
}

float Label::DrawnScale() const {
  const float scale = rectTransform().lossyScale().x;
  return scale > 0 ? scale : 1;
}

Rect Label::DrawnBox() const {
  const float scale = DrawnScale();
  const Rect units = rectTransform().rect();
  return {0, 0, static_cast<float>(std::lround(units.width * scale)),
          static_cast<float>(std::lround(units.height * scale))};
}

TextLayout Label::LayOutRunsAsDrawn(const std::vector<TextRun>& runs) const {
  // Glyphs are drawn at whole pixel sizes, while the metrics scale a whole size's measure to a fractional one; a
  // fractional size rounded up draws wider than it measures.
  const float pixels = std::max(1.0f, std::round(fontSize * DrawnScale()));
  return LayOutText(runs, DrawnBox().width, enableWordWrapping, fontSize > 0 ? pixels / fontSize : DrawnScale(),
                    Metrics());
}

TextLayout Label::LayoutAsDrawn() const { return LayOutRunsAsDrawn(Runs()); }

bool Label::FitsAsDrawn(const std::vector<TextRun>& runs) const {
  const Rect box = DrawnBox();
  return LayOutRunsAsDrawn(runs).FitsIn(box.width, box.height);
}

Label::FitKey Label::CurrentFitKey() const {
  const Rect area = rectTransform().rect();
  return {area.width, area.height, DrawnScale(),       fontSize, fontSizeMin, fontSizeMax,
          bold,       italic,      enableWordWrapping, richText, ellipsis};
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
  const Rect area = DrawnBox();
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
    const TextLayout layout = LayOutRunsAsDrawn(TextRuns());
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
}

namespace {
// The byte where the text's `count`th character begins, or its length.
std::size_t CharacterStart(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (; at < text.size() && count > 0; --count) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

std::size_t CharacterCount(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first `count` characters of the runs, their trailing spaces dropped, and an ellipsis in the last one's look.
std::vector<TextRun> CutRuns(const std::vector<TextRun>& runs, std::size_t count) {
  std::vector<TextRun> cut;
  for (const auto& run : runs) {
    if (count == 0) break;
    const std::size_t characters = CharacterCount(run.text);
    cut.push_back({run.text.substr(0, CharacterStart(run.text, std::min(count, characters))), run.look});
    count -= std::min(count, characters);
  }
  while (!cut.empty()) {
    auto& last = cut.back().text;
    while (!last.empty() && (last.back() == ' ' || last.back() == '\n')) last.pop_back();
    if (!last.empty()) break;
    cut.pop_back();
  }
  const TextLook look = !cut.empty() ? cut.back().look : !runs.empty() ? runs.front().look : TextLook{};
  cut.push_back({"\u2026", look});
  return cut;
}
}  // namespace

void Label::CutToFit() {
  const std::vector<TextRun> runs = TextRuns();
  if (FitsAsDrawn(runs)) return;
  std::size_t characters = 0;
  for (const auto& run : runs) characters += CharacterCount(run.text);
  // Fitting is monotonic in the characters kept; none kept leaves the ellipsis alone.
  std::size_t low = 1;
  std::size_t high = characters;
  std::size_t best = 0;
  while (low <= high) {
    const std::size_t middle = low + (high - low) / 2;
    if (FitsAsDrawn(CutRuns(runs, middle))) {
      best = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  _cut = CutRuns(runs, best);
}

void Label::Fit() {
  _cut.clear();
  if (enableAutoSizing) FitSize();
  if (ellipsis) CutToFit();
  _fitted = CurrentFitKey();
  _fittedText = text;
}

void Label::ForceMeshUpdate() {
  if (enableAutoSizing || ellipsis) Fit();
}

void Label::UpdateGeometry() {
  if ((enableAutoSizing || ellipsis) && !(CurrentFitKey() == _fitted && text == _fittedText)) Fit();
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
      .Field("fontSizeMax", &Label::fontSizeMax, &IsDrawableFontSize, kFontSizeExpected)
      .Field("ellipsis", &Label::ellipsis);
}

}  // namespace engine
