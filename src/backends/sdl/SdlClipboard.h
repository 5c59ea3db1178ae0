#pragma once

#include "engine/media/MediaBackend.h"

namespace sdl_backend {

// Through SDL's video subsystem, which the window has started.
class SdlClipboard final : public engine::SystemClipboard {
 public:
  explicit SdlClipboard(engine::MediaHost& host) : _host(host) {}
  void Release() override { delete this; }

  void SetText(const char* text, std::size_t length) override;
  void ReadText(engine::TextSink& text) const override;

 private:
  engine::MediaHost& _host;
};

}  // namespace sdl_backend
