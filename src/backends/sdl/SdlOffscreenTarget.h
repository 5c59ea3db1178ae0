#pragma once

#include "backends/sdl/SdlRenderer.h"

namespace sdl_backend {

// A picture in memory with SDL's software renderer drawing into it. Held in ARGB8888 unless asked otherwise,
// the renderer's own texture format: its blitter has a fast routine for each way of drawing one ARGB8888
// picture onto another, where other pairs of formats take a slow general one or round differently.
class SdlOffscreenTarget final : public SdlRenderer<engine::OffscreenTarget> {
 public:
  // Throws std::runtime_error with SDL's reason.
  SdlOffscreenTarget(int width, int height, engine::PictureFormat format);
  ~SdlOffscreenTarget() override;
  void Release() override { delete this; }

  bool DrawsEveryFrame() const override { return false; }
  int width() const override { return _surface->w; }
  int height() const override { return _surface->h; }
  bool ReadPixel(int x, int y, std::uint32_t& rgba) const override;
  bool SavePng(const char* file, std::size_t length, engine::TextSink& error) const override;

 private:
  SDL_Surface* _surface = nullptr;
};

}  // namespace sdl_backend
