#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// How text is drawn. Sizes are in canvas units.
struct TextLook {
  bool bold = false;
  bool italic = false;
  Color color;
  float size = 0;

  friend bool operator==(const TextLook&, const TextLook&) = default;
};

// A stretch of text with one look.
struct TextRun {
  std::string text;  // may hold line feeds
  TextLook look;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits marked-up text into runs. Tags: <b>…</b>, <i>…</i>, <color=#RRGGBB[AA] or a name>…</color>,
// <size=N or N%>…</size>, and <br> for a line break. A closing tag closes the latest matching opening
// one; anything that is not a known tag is shown as written. Without rich text the text is one run.
std::vector<TextRun> ParseRichText(const std::string& text, const TextLook& defaults, bool richText = true);

}  // namespace engine
