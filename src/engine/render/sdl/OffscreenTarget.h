#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/render/RenderTarget.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// A picture in memory with SDL's software renderer drawing into it: the headless drawing path, which
// needs no display at all. The picture is held in ARGB8888, the renderer's own texture format: its blitter
// has a fast routine for each way of drawing one ARGB8888 picture onto another, where other pairs of
// formats take a slow general one or round differently.
class OffscreenTarget : public RenderTarget {
 public:
  OffscreenTarget(int width, int height);
  // Held in another SDL pixel format (an SDL_PixelFormatEnum value of 32 bits a pixel), to measure against.
  OffscreenTarget(int width, int height, std::uint32_t pixelFormat);
  ~OffscreenTarget() override;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const override { return _renderer; }
  bool DrawsEveryFrame() const override { return false; }
  int width() const;
  int height() const;
  // The pixel at (x, y) from the top-left corner, as 0xRRGGBBAA.
  unsigned int PixelAt(int x, int y) const;
  // Writes the picture as a PNG; throws std::runtime_error naming the file when it cannot.
  void SavePng(const std::filesystem::path& file) const override;

 private:
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

// Reads what a renderer has drawn (a window's back buffer included) and writes it as a PNG.
void SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace engine
