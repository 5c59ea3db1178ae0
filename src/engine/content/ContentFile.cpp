#include "engine/content/ContentFile.h"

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

// Builds the document as the parser reads it, knowing all the while the JSON-pointer place it is at, so that a
// fault found while parsing is given its place, a key given twice in one object is refused, and the nesting is
// bounded before it can exhaust the stack of whatever walks the document later. (The library's own builder with
// a callback searches each finished object's container from its start, which is quadratic in a long list.)
class DocumentBuilder {
 public:
  using Json = nlohmann::json;

  DocumentBuilder(const std::string& shownAs, Json& document) : _shownAs(shownAs), _document(document) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(Json::number_integer_t value) { return Put(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
  bool string(Json::string_t& value) { return Put(std::move(value)); }
  bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) { return Open(Json::object(), false); }
  bool start_array(std::size_t) { return Open(Json::array(), true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& key) {
    Json& object = *_open.back();
    _levels.back().key = key;
    if (object.contains(key))
      // The parser would keep the last of two values under one key; which one the author meant is unknown.
      throw ContentError(_shownAs, Place(false),
                         "the key '" + key + "' is given twice; expected each key once in an object");
    _member = &object[std::move(key)];
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    throw error;
  }

  // The place of the latest value begun; with `next`, of the one the parser is reading now.
  std::string Place(bool next) const {
    // While the second element of {"a": [1, 2]} is being read, the array has counted one: the
    // place is "/a/0" for the latest value and "/a/1" with `next`.
    std::string place;
    for (std::size_t i = 0; i < _levels.size(); ++i) {
      const Level& level = _levels[i];
      // Only the innermost array can have an uncounted element; the outer ones counted theirs when
      // it opened.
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
    std::size_t count;  // elements of an array begun so far
    std::string key;    // the latest key of an object
  };

  // Puts a value where the parser is: the document itself, the next element of an array or the member whose
  // key came last.
  template <class Value>
  bool Put(Value&& value) {
    PutValue(std::forward<Value>(value));
    return true;
  }
  template <class Value>
  Json* PutValue(Value&& value) {
    if (_open.empty()) {
      _document = Json(std::forward<Value>(value));
      return &_document;
    }
    if (_levels.back().isArray) {
      ++_levels.back().count;
      _open.back()->emplace_back(std::forward<Value>(value));
      return &_open.back()->back();
    }
    *_member = Json(std::forward<Value>(value));
    return _member;
  }

  bool Open(Json empty, bool isArray) {
    if (_levels.size() >= static_cast<std::size_t>(kContentNestingLimit)) {
      if (!_levels.empty() && _levels.back().isArray) ++_levels.back().count;
      throw ContentError(
          _shownAs, Place(false),
          "nested deeper than " + std::to_string(kContentNestingLimit) + " levels; expected at most that");
    }
    _open.push_back(PutValue(std::move(empty)));
    _levels.push_back({isArray, 0, {}});
    return true;
  }

  bool Close() {
    _open.pop_back();
    _levels.pop_back();
    return true;
  }

  const std::string& _shownAs;
  Json& _document;
  std::vector<Json*> _open;  // the containers begun and not yet ended, outermost first
  std::vector<Level> _levels;
  Json* _member = nullptr;  // of the innermost object, the one whose key came last
};

}  // namespace

nlohmann::json ParseContentJson(std::string_view text, const std::string& shownAs) {
  nlohmann::json document;
  DocumentBuilder builder(shownAs, document);
  try {
    nlohmann::json::sax_parse(text, &builder);
  } catch (const nlohmann::json::parse_error& error) {
    const auto [line, column] = LineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0);
    throw ContentError(shownAs, "line " + std::to_string(line) + ", column " + std::to_string(column),
                       "malformed JSON (" + std::string(error.what()) + ")");
  } catch (const nlohmann::json::exception& error) {
    // A number too large for a double, the one fault the parser reports without a position.
    throw ContentError(shownAs, builder.Place(true),
                       "expected a number a double can hold (" + std::string(error.what()) + ")");
  }
  return document;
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
