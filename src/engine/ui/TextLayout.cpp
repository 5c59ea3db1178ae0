/*
 * Splits styled runs into lines of measured pieces. LayOutText cuts each run into words, stretches
 * of spaces and line feeds and feeds them in order to a LineBuilder, which holds spaces back until
 * a word follows, breaks the line when that word would pass the box, and joins neighbours of one
 * look. Done closes the last line and stacks them all, so it comes last.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

std::size_t CodePoints(std::string_view utf8) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
  // once.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Byte length of the UTF-8 character starting at `text[0]`.
std::size_t CharLength(std::string_view text) {
  // Needs a non-empty text. The length is capped at what is left, so a truncated character cannot
  // run past the end.
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(length, text.size());
}

class LineBuilder {
 public:
  LineBuilder(float boxWidth, bool wrap, float scale, FontMetrics& metrics)
      : _boxWidth(boxWidth), _wrap(wrap), _scale(scale), _metrics(metrics) {}

  void AddWord(const TextLook& look, std::string_view word) {
    const float width = Measure(look, word);
    // With a box of 100, a line of 60, a space of 5 and a word of 40, the sum 105 breaks the line,
    // and Finish drops the held space.
    if (_wrap && !_line.pieces.empty() && LineWidth() + PendingSpaceWidth() + width > _boxWidth + kSlack) Break();
    // Tested after the break above, so an overwide word starts on a fresh line before it is split.
    if (_wrap && width > _boxWidth + kSlack && _line.pieces.empty()) {
      AddBrokenWord(look, word);
      return;
    }
    Place(look, word, width);
  }

  void AddSpace(const TextLook& look, std::string_view spaces) {
    if (_line.pieces.empty() && _wrappedLine) return;  // a wrapped line starts at its first word
    _pendingSpaceText += spaces;
    _pendingLook = look;
  }

  void Break() {
    Finish();
    _wrappedLine = true;
  }
  // Unlike Break, lets the next line begin with spaces, so an indent after a line feed is kept.
  void LineFeed() {
    Finish();
    _wrappedLine = false;
  }

  // Even without any text there is one line, of height 0 as no look was seen. The lines are moved
  // out, so the builder is spent afterwards.
  TextLayout Done() {
    Finish();
    TextLayout layout;
    float top = 0;
    for (auto& line : _lines) {
      line.top = top;
      top += line.height;
      layout.width = std::max(layout.width, line.width);
    }
    layout.height = top;
    layout.lines = std::move(_lines);
    return layout;
  }

 private:
  // Absorbs float rounding, so text exactly as wide as the box is not wrapped.
  static constexpr float kSlack = 0.01f;

  float Measure(const TextLook& look, std::string_view text) {
    return _metrics.Width(text, look.bold, look.italic, look.size * _scale);
  }

  float PendingSpaceWidth() { return _pendingSpaceText.empty() ? 0 : Measure(_pendingLook, _pendingSpaceText); }

  // A piece that grew is measured again only when the line's width is next needed, so that text laid out
  // without wrapping is measured once rather than once for every word added to it.
  float LineWidth() {
    if (!_lastPieceMeasured) {
      TextPiece& last = _line.pieces.back();
      last.width = Measure(last.look, last.text);
      _line.width = last.x + last.width;
      _lastPieceMeasured = true;
    }
    return _line.width;
  }

  // Five characters of width 10 in a box of 25 give "ab", "cd" and an "e" left on the open line
  // for what follows. Requiring end > start puts at least one character on each line, even in a
  // box narrower than it.
  void AddBrokenWord(const TextLook& look, std::string_view word) {
    std::size_t start = 0;
    std::size_t end = 0;
    while (end < word.size()) {
      const std::size_t next = end + CharLength(word.substr(end));
      if (end > start && Measure(look, word.substr(start, next - start)) > _boxWidth + kSlack) {
        Place(look, word.substr(start, end - start), Measure(look, word.substr(start, end - start)));
        Break();
        start = end;
      }
      end = next;
    }
    if (end > start) Place(look, word.substr(start, end - start), Measure(look, word.substr(start, end - start)));
  }

  void Place(const TextLook& look, std::string_view text, float width) {
    if (!_pendingSpaceText.empty()) {
      PlaceRaw(_pendingLook, _pendingSpaceText, PendingSpaceWidth());
      _pendingSpaceText.clear();
    }
    PlaceRaw(look, text, width);
  }

  void PlaceRaw(const TextLook& look, std::string_view text, float width) {
    TouchLook(look);
    auto& pieces = _line.pieces;
    // The given width is ignored here: the joined text is measured as a whole by LineWidth.
    if (!pieces.empty() && pieces.back().look == look) {
      pieces.back().text += text;
      _lastPieceMeasured = false;
      return;
    }
    // Must come before push_back, as it may still have to measure the piece that is last now.
    const float x = LineWidth();
    pieces.push_back({std::string(text), look, x, width});
    _line.width = x + width;
  }

  void TouchLook(const TextLook& look) {
    _line.ascent = std::max(_line.ascent, _metrics.Ascent(look.bold, look.italic, look.size * _scale));
    _line.height = std::max(_line.height, _metrics.LineHeight(look.bold, look.italic, look.size * _scale));
    _lastLook = look;
    _hasLook = true;
  }

  void Finish() {
    // An empty line still takes the height of the text around it.
    if (_line.pieces.empty() && _hasLook) TouchLook(_lastLook);
    // Settles the last piece's width before the line is moved away.
    LineWidth();
    _lines.push_back(std::move(_line));
    _line = TextLine{};
    // Spaces still held at a line's end are dropped, so they never count in its width.
    _pendingSpaceText.clear();
  }

  float _boxWidth;
  bool _wrap;
  float _scale;
  FontMetrics& _metrics;
  std::vector<TextLine> _lines;
  TextLine _line;
  bool _lastPieceMeasured = true;
  std::string _pendingSpaceText;
  TextLook _pendingLook;
  TextLook _lastLook;
  bool _hasLook = false;
  bool _wrappedLine = false;
};

// As much of `text` as `budget` bytes hold, ending on a whole character. The budget shrinks by what is
// taken, and is spent once a text is cut, so nothing after the cut is taken either.
std::string_view WithinBudget(std::string_view text, std::size_t& budget) {
  if (text.size() <= budget) {
    budget -= text.size();
    return text;
  }
  // The byte at `taken` is the first one left out; while it continues a character, the cut steps
  // back. For "aé" (3 bytes) and a budget of 2, only "a" is kept.
  std::size_t taken = budget;
  while (taken > 0 && (static_cast<unsigned char>(text[taken]) & 0xC0) == 0x80) --taken;
  budget = 0;
  return text.substr(0, taken);
}

}  // namespace

float ApproximateMetrics::Width(std::string_view utf8, bool bold, bool, float size) {
  // Ten characters at size 20 are 110 wide, or 120 in bold.
  return static_cast<float>(CodePoints(utf8)) * size * (bold ? 0.6f : 0.55f);
}
float ApproximateMetrics::Ascent(bool, bool, float size) { return size * 0.93f; }
float ApproximateMetrics::LineHeight(bool, bool, float size) { return size * 1.17f; }

bool TextLayout::FitsIn(float boxWidth, float boxHeight) const {
  constexpr float kSlack = 0.01f;
  return width <= boxWidth + kSlack && height <= boxHeight + kSlack;
}

TextLayout LayOutText(const std::vector<TextRun>& runs, float boxWidth, bool wrap, float scale, FontMetrics& metrics) {
  LineBuilder builder(boxWidth, wrap, scale, metrics);
  // One budget is shared by all runs, not given to each.
  std::size_t budget = kLongestLaidOutText;
  for (const auto& run : runs) {
    std::string_view text = WithinBudget(run.text, budget);
    while (!text.empty()) {
      if (text.front() == '\n') {
        builder.LineFeed();
        text.remove_prefix(1);
        continue;
      }
      const bool space = text.front() == ' ';
      // When nothing ends the stretch, `end` is npos and substr takes the rest.
      const auto end = space ? text.find_first_not_of(' ') : text.find_first_of(" \n");
      const auto piece = text.substr(0, end);
      if (space)
        builder.AddSpace(run.look, piece);
      else
        builder.AddWord(run.look, piece);
      text.remove_prefix(piece.size());
    }
  }
  return builder.Done();
}

}  // namespace engine
