#pragma once

#include <string>

namespace engine {

// The desktop's clipboard, where shared text goes. Main thread.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& text) = 0;
  // What it holds now; empty when nothing or no text.
  virtual std::string Text() const = 0;
};

// A clipboard of this process alone: headless there is no desktop to hold one, and tests read it back.
class InProcessClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override { _text = text; }
  std::string Text() const override { return _text; }

 private:
  std::string _text;
};

}  // namespace engine
