#include "engine/content/ContentFile.h"

#include <unordered_set>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/files/RegularFile.h"

namespace engine {

namespace {

std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// Follows the parser through the document, so that a fault found while parsing is given its JSON-pointer
// place, and bounds the nesting before it can exhaust the stack of whatever walks the document later.
class PlaceTracker {
 public:
  using Event = nlohmann::json::parse_event_t;

  explicit PlaceTracker(const std::string& shownAs) : _shownAs(shownAs) {}

  void Follow(Event event, const nlohmann::json& parsed) {
    switch (event) {
      case Event::key:
        _levels.back().key = parsed.get<std::string>();
        // The parser keeps the last of two values under one key; which one the author meant is unknown.
        if (!_levels.back().keys.insert(_levels.back().key).second)
          throw ContentError(
              _shownAs, Place(false),
              "the key '" + _levels.back().key + "' is given twice; expected each key once in an object");
        break;
      case Event::object_start:
      case Event::array_start:
        CountElement();
        if (_levels.size() >= static_cast<std::size_t>(kContentNestingLimit))
          throw ContentError(
              _shownAs, Place(false),
              "nested deeper than " + std::to_string(kContentNestingLimit) + " levels; expected at most that");
        _levels.push_back({event == Event::array_start, 0, {}, {}});
        break;
      case Event::object_end:
      case Event::array_end:
        _levels.pop_back();
        break;
      case Event::value:
        CountElement();
        break;
    }
  }

  // The place of the latest value begun; with `next`, of the one the parser is reading now.
  std::string Place(bool next) const {
    std::string place;
    for (std::size_t i = 0; i < _levels.size(); ++i) {
      const Level& level = _levels[i];
      const bool pending = next && i + 1 == _levels.size();
      if (!level.isArray)
        place += "/" + level.key;
      else if (pending || level.count > 0)
        place += "/" + std::to_string(pending ? level.count : level.count - 1);
    }
    return place;
  }

 private:
  struct Level {
    bool isArray;
    std::size_t count;                     // elements of an array begun so far
    std::string key;                       // the latest key of an object
    std::unordered_set<std::string> keys;  // every key of the object so far
  };

  void CountElement() {
    if (!_levels.empty() && _levels.back().isArray) ++_levels.back().count;
  }

  const std::string& _shownAs;
  std::vector<Level> _levels;
};

}  // namespace

nlohmann::json ParseContentJson(std::string_view text, const std::string& shownAs) {
  PlaceTracker tracker(shownAs);
  try {
    return nlohmann::json::parse(text, [&](int, PlaceTracker::Event event, nlohmann::json& parsed) {
      tracker.Follow(event, parsed);
      return true;
    });
  } catch (const nlohmann::json::parse_error& error) {
    const auto [line, column] = LineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0);
    throw ContentError(shownAs, "line " + std::to_string(line) + ", column " + std::to_string(column),
                       "malformed JSON (" + std::string(error.what()) + ")");
  } catch (const nlohmann::json::exception& error) {
    // A number too large for a double, the one fault the parser reports without a position.
    throw ContentError(shownAs, tracker.Place(true),
                       "expected a number a double can hold (" + std::string(error.what()) + ")");
  }
}

nlohmann::json ReadContentJson(const std::filesystem::path& file, const std::string& shownAs) {
  std::string text;
  try {
    text = ReadWholeFile(file, kContentFileLimit);
  } catch (const FileAccessError& error) {
    throw ContentError(shownAs, "", "the file " + file.string() + " " + error.what());
  }
  return ParseContentJson(text, shownAs);
}

}  // namespace engine
