#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {

// How big text is: the one interface between laying text out and the fonts behind it.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Width(std::string_view utf8, bool bold, bool italic, float size) = 0;
  virtual float Ascent(bool bold, bool italic, float size) = 0;
  virtual float LineHeight(bool bold, bool italic, float size) = 0;
};

// Metrics without any font file, for machines and tests that have none: every character is a fixed share
// of the size wide.
class ApproximateMetrics : public FontMetrics {
 public:
  float Width(std::string_view utf8, bool bold, bool italic, float size) override;
  float Ascent(bool bold, bool italic, float size) override;
  float LineHeight(bool bold, bool italic, float size) override;
};

// The text of one look on one line.
struct TextPiece {
  std::string text;
  TextLook look;
  float x = 0;  // from the line's left edge
  float width = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0;
  float ascent = 0;
  float height = 0;
  float top = 0;  // from the top of the block
};

struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;   // of the widest line
  float height = 0;  // of all lines
  bool FitsIn(float boxWidth, float boxHeight) const;
};

// The most text one layout takes, in bytes: far more than a phone's screen shows at any size, and few enough
// that a word broken between characters across a box of any width, measured again with each character, stays
// cheap. Text past it is not laid out (nor drawn); a cut never splits a character.
inline constexpr std::size_t kLongestLaidOutText = 8 * 1024;

// Breaks runs into lines at line feeds and, with wrapping, at spaces before the box width is passed (a
// word wider than the box is broken between characters). Every size is multiplied by `scale`, so the same
// text can be laid out in canvas units or in screen pixels. Runs beyond kLongestLaidOutText bytes are left out.
TextLayout LayOutText(const std::vector<TextRun>& runs, float boxWidth, bool wrap, float scale, FontMetrics& metrics);

}  // namespace engine
