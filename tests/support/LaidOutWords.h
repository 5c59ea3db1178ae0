#pragma once

#include <string>
#include <vector>

namespace engine {
struct TextLayout;
}

// The words of a text in order, whatever separates them.
std::vector<std::string> Words(const std::string& text);

// The words as laid out, a line ending a word: a word broken between two lines shows as two.
std::vector<std::string> LaidOutWords(const engine::TextLayout& layout);
