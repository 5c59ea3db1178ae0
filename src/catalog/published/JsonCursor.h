#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads JSON in place, one value after another, for a reader that knows the document's shape and keeps only
// what it needs: no document is built, which was most of the cost of reading a large index.
// Strict JSON (RFC 8259): strings must be well-formed UTF-8, escapes included; a key given twice in one object
// and nesting deeper than 128 arrays and objects are refused. Every fault throws engine::ContentError naming
// `shownAs` and the line and column it is at.
class JsonCursor {
 public:
  enum class Kind { Object, Array, String, Number, Literal };

  JsonCursor(std::string_view text, const std::string& shownAs);

  // The kind of the next value, by its first character; white space before it is passed over.
  Kind Peek();

  // An object: BeginObject, then NextMember until it gives false (the object has ended); each member's value
  // must be read or skipped before the next member is asked for.
  void BeginObject();
  // The next member's key, or nothing at the object's end. The key is valid until the next call.
  const std::string* NextMember();

  // An array: BeginArray, then NextElement until it gives false, reading or skipping each element.
  void BeginArray();
  bool NextElement();

  std::string ReadString();
  // Reads a number; its value when it is a whole number of no sign, fraction or exponent that fits in 64 bits.
  std::optional<std::uint64_t> ReadUnsigned();
  // Reads any value, checking it as the rest are.
  void Skip();
  // Checks that only white space is left.
  void End();

 private:
  struct Level {
    bool first = true;
    std::vector<std::string> keys;  // of an object: each once
  };

  [[noreturn]] void Fail(const std::string& problem) const;
  [[noreturn]] void FailAt(std::size_t at, const std::string& problem) const;
  void SkipSpace();
  char Take();
  void Expect(char c);
  void Open();
  void ReadStringInto(std::string& out);
  void ReadEscape(std::string& out);
  unsigned ReadHex4();
  void PassUtf8Sequence();
  void ReadLiteral();

  std::string_view _text;
  const std::string& _shownAs;
  std::size_t _at = 0;
  std::vector<Level> _levels;
  std::size_t _depth = 0;  // levels in use; those above keep their room for the next object
  std::string _key;
  std::string _skipped;  // a string Skip reads, kept apart from the key the caller holds
};
