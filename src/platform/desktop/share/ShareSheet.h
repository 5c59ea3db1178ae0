#pragma once

#include <string>

#include "engine/input/Clipboard.h"

namespace engine {
class Engine;
}

namespace platform::share {

// The system's share sheet for plain text, as the desktop has it: there is no chooser of applications to hand
// the text to, so it goes on the clipboard, and the scene's toast says so in the current language. One of the
// engine's services. Main thread.
class ShareSheet {
 public:
  static constexpr const char* LINK_COPIED_TRANSLATION_KEY = "Share/LinkCopied";

  ShareSheet(engine::Engine& engine, engine::Clipboard& clipboard);

  // Offers `text` as plain text, with no subject.
  void ShareText(const std::string& text);

  engine::Clipboard& clipboard() { return _clipboard; }

 private:
  engine::Engine& _engine;
  engine::Clipboard& _clipboard;
};

}  // namespace platform::share
