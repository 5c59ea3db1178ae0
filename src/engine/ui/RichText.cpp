/*
 * Turns marked-up text into runs in one pass from left to right. The parser holds the look in
 * force and, for each tag name, a stack of the looks to return to when such a tag closes.
 * Characters are appended under the current look, and an accepted tag changes that look or, for a
 * line break, appends a line feed. A tag that is not understood is refused with the look
 * unchanged, and its characters then come out as plain text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>

namespace engine {

namespace {

std::optional<Color> ParseColor(std::string_view value) {
  // The length test keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  static const std::map<std::string_view, Color> named = {{"white", {1, 1, 1, 1}},
                                                          {"black", {0, 0, 0, 1}},
                                                          {"red", {1, 0, 0, 1}},
                                                          {"green", {0, 1, 0, 1}},
                                                          {"blue", {0, 0, 1, 1}},
                                                          {"yellow", {1, 0.92f, 0.016f, 1}},
                                                          {"orange", {1, 0.5f, 0, 1}},
                                                          {"purple", {0.63f, 0.13f, 0.94f, 1}},
                                                          {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                          {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                          {"lightblue", {0.68f, 0.85f, 0.9f, 1}}};
  if (auto found = named.find(value); found != named.end()) return found->second;
  // A hash with six or eight digits; the names above are matched in lower case only.
  if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  // Alpha starts at 255 and keeps it when only six digits follow: "#FF8000" gives 255, 128, 0,
  // 255.
  unsigned int channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 + 1 < value.size(); ++i) {
    const auto digits = value.substr(1 + i * 2, 2);
    const auto result = std::from_chars(digits.data(), digits.data() + 2, channels[i], 16);
    // The end pointer is checked too, since "1G" would otherwise pass as 1.
    if (result.ec != std::errc() || result.ptr != digits.data() + 2) return std::nullopt;
  }
  return Color{static_cast<float>(channels[0]) / 255, static_cast<float>(channels[1]) / 255,
               static_cast<float>(channels[2]) / 255, static_cast<float>(channels[3]) / 255};
}

std::optional<float> ParseSize(std::string_view value, float current) {
  const bool percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  float number = 0;
  const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value must be used up, so "12px" is refused, and so is a lone "%", which is empty by
  // now.
  if (value.empty() || result.ec != std::errc() || result.ptr != value.data() + value.size() || number < 0)
    return std::nullopt;
  return percent ? current * number / 100 : number;
}

class Parser {
 public:
  explicit Parser(const TextLook& defaults) : _current(defaults) {}

  std::vector<TextRun> Parse(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        const auto close = text.find('>', i);
        // After a refused tag only the "<" is taken as text and the scan goes on right behind it.
        // In "<<b>x" the first try sees "<b" and fails, the second finds the real tag.
        if (close != std::string::npos && ApplyTag(std::string_view(text).substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      Append(std::string(1, text[i]));
      ++i;
    }
    return std::move(_runs);
  }

 private:
  bool ApplyTag(std::string_view tag) {
    const bool closing = !tag.empty() && tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    const auto equals = tag.find('=');
    const std::string_view name = tag.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : tag.substr(equals + 1);
    if (name == "br" && !closing && value.empty()) {
      Append("\n");
      return true;
    }
    if (name != "b" && name != "i" && name != "color" && name != "size") return false;
    if (closing) {
      if (!value.empty()) return false;
      auto& stack = _stacks[std::string(name)];
      if (stack.empty()) return false;
      _current = stack.back();
      stack.pop_back();
      return true;
    }
    // Changed as a copy, so that a value refused below leaves the current look as it was.
    TextLook next = _current;
    if (name == "b" || name == "i") {
      if (!value.empty()) return false;
      (name == "b" ? next.bold : next.italic) = true;
    } else if (name == "color") {
      const auto color = ParseColor(value);
      if (!color) return false;
      next.color = *color;
    } else {
      // A percentage is of the size in force, so nested ones multiply: 50% inside 50% of 36 gives
      // 9.
      const auto size = ParseSize(value, _current.size);
      if (!size) return false;
      next.size = *size;
    }
    _stacks[std::string(name)].push_back(_current);
    _current = next;
    return true;
  }

  // Closing a tag restores the whole look from before it, so tags are expected to nest properly.
  void Append(const std::string& piece) {
    // Equal looks join into one run even across tags: "a<b></b>c" becomes the single run "ac".
    if (!_runs.empty() && _runs.back().look == _current) {
      _runs.back().text += piece;
      return;
    }
    _runs.push_back({piece, _current});
  }

  TextLook _current;
  std::map<std::string, std::vector<TextLook>> _stacks;
  std::vector<TextRun> _runs;
};

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, const TextLook& defaults, bool richText) {
  // Empty text gives no runs at all, as the parser does too, rather than one empty run.
  if (!richText) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, defaults}};
  return Parser(defaults).Parse(text);
}

}  // namespace engine
