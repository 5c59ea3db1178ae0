#pragma once

#include "engine/media/MediaBackend.h"

namespace sdl_backend {

// Through SDL's video subsystem, which the window has started.
class SdlClipboard final : public engine::SystemClipboard {
 public:
  void Release() override { delete this; }

  bool SetText(const char* text, std::size_t length, engine::TextSink& error) override;
  void ReadText(engine::TextSink& text) const override;
};

}  // namespace sdl_backend
