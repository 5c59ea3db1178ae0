/*
 * Reads words by stream extraction, so runs of whitespace never yield empty words, and rebuilds a
 * layout's text from its pieces before splitting it likewise.
 */
#include "support/LaidOutWords.h"

#include <sstream>

#include "engine/ui/TextLayout.h"

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> LaidOutWords(const engine::TextLayout& layout) {
  std::string text;
  for (const auto& line : layout.lines) {
    // Pieces join without a separator, so a word styled in parts stays whole.
    for (const auto& piece : line.pieces) text += piece.text;
    text += '\n';
  }
  return Words(text);
}
