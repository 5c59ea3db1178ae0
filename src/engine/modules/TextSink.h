#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Where a module writes text for the program (a failure's reason, the clipboard's contents): plain
// characters in, so no standard library type crosses between the two.
class TextSink {
 public:
  virtual void Write(const char* text, std::size_t length) = 0;

 protected:
  virtual ~TextSink() = default;
};

// The program's side: what was written, gathered.
class TextCollector final : public TextSink {
 public:
  void Write(const char* text, std::size_t length) override { _text.append(text, length); }
  const std::string& text() const { return _text; }

 private:
  std::string _text;
};

}  // namespace engine
