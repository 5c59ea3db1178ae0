#pragma once

#include "platform/share/Clipboard.h"

namespace platform::share {

// The desktop's clipboard, through SDL's video subsystem, which the window has started.
class SdlClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override;
  std::string Text() const override;
};

}  // namespace platform::share
