#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/names/EnumTraits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumTraits<TextAlignment> {
  static constexpr std::array members = {
      std::pair{"TopLeft", TextAlignment::TopLeft},        std::pair{"Top", TextAlignment::Top},
      std::pair{"TopRight", TextAlignment::TopRight},      std::pair{"Left", TextAlignment::Left},
      std::pair{"Center", TextAlignment::Center},          std::pair{"Right", TextAlignment::Right},
      std::pair{"BottomLeft", TextAlignment::BottomLeft},  std::pair{"Bottom", TextAlignment::Bottom},
      std::pair{"BottomRight", TextAlignment::BottomRight}};
};

// A text label with a small rich-text markup (see ParseRichText), line feeds, alignment and word wrapping,
// drawn with the bundled font and measured with the UI system's font metrics (approximate ones outside
// any). With automatic sizing on, the font size is fitted to the rectangle: the largest whole size between
// the minimum and the maximum at which the text fits (the minimum when none does), written to fontSize;
// switched off, the label keeps whatever size was fitted last. With the ellipsis on, text that does not fit
// even so is cut after the most characters that fit with a "…" after them; only what is drawn is cut. Fits
// are judged as the text is drawn, in screen pixels at the label's scale, so what fits also fits on screen.
class Label : public Graphic, public LayoutElement {
 public:
  // The sizes the font is drawn at; content with a size outside them fails at load.
  static constexpr float kSmallestFontSize = 1;
  static constexpr float kLargestFontSize = 1000;

  std::string text;
  float fontSize = 36;
  bool bold = false;
  bool italic = false;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool enableWordWrapping = true;
  bool richText = true;
  bool enableAutoSizing = false;
  float fontSizeMin = 18;
  float fontSizeMax = 72;
  bool ellipsis = false;

  void Awake() override { JoinLayout(*this); }
  void OnDestroy() override { LeaveLayout(); }

  void SetText(std::string value) { text = std::move(value); }
  // Rebuilds the text geometry now (fitting the size when automatic sizing is on), without waiting for
  // the frame's layout pass.
  void ForceMeshUpdate();
  // The frame's layout pass: refits when something that decides the size has changed since the last fit.
  void UpdateGeometry();
  void UpdateLayout() override { UpdateGeometry(); }

  // The runs as drawn: the text's own, or, cut to fit with the ellipsis, the cut ones.
  std::vector<TextRun> Runs() const;
  // The text laid out in canvas units in the label's rectangle.
  TextLayout Layout() const;
  // The runs drawn, laid out in screen pixels, at the whole pixel size its font is drawn at, in DrawnBox.
  TextLayout LayoutAsDrawn() const;
  // The label's rectangle's size on the screen in whole pixels, at the origin.
  Rect DrawnBox() const;

  static void RegisterType(TypeRegistry& registry);

 private:
  void Fit();
  void FitSize();
  void CutToFit();
  std::vector<TextRun> TextRuns() const;
  TextLayout LayOutRunsAsDrawn(const std::vector<TextRun>& runs) const;
  // Screen pixels per canvas unit where the label is drawn (1 outside any canvas).
  float DrawnScale() const;
  bool FitsAsDrawn(const std::vector<TextRun>& runs) const;
  FontMetrics& Metrics() const;

  // What decides the fitted size besides the text, which is kept apart so that checking it copies nothing.
  struct FitKey {
    float width = -1;
    float height = -1;
    float scale = 0;
    float size = 0;
    float minimum = 0;
    float maximum = 0;
    bool bold = false;
    bool italic = false;
    bool wrap = false;
    bool rich = false;
    bool ellipsis = false;
    friend bool operator==(const FitKey&, const FitKey&) = default;
  };
  FitKey CurrentFitKey() const;
  FitKey _fitted;
  std::string _fittedText;
  // The runs drawn in place of the text's while it is cut to fit; empty when it is not.
  std::vector<TextRun> _cut;
};

}  // namespace engine
