/*
 * Draws into a surface in memory and gives its pixels back singly or as a PNG. The constructor
 * makes the surface, then a software renderer on it, and attaches that for the inherited drawing
 * methods; teardown goes the other way.
 */
#include "backends/sdl/SdlOffscreenTarget.h"

#include <stdexcept>
#include <string>

namespace sdl_backend {

SdlOffscreenTarget::SdlOffscreenTarget(int width, int height, engine::PictureFormat format) {
  // Native becomes ARGB8888 here.
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SdlPixelFormat(format, SDL_PIXELFORMAT_ARGB8888));
  if (_surface == nullptr)
    throw std::runtime_error(std::string("The offscreen picture cannot be made: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(_surface);
  if (renderer == nullptr) {
    // The destructor does not run when a constructor throws, so the surface is freed by hand.
    SDL_FreeSurface(_surface);
    throw std::runtime_error(std::string("The software renderer cannot start: ") + SDL_GetError());
  }
  Attach(renderer);
}

SdlOffscreenTarget::~SdlOffscreenTarget() {
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer());
  SDL_FreeSurface(_surface);
}

bool SdlOffscreenTarget::ReadPixel(int x, int y, std::uint32_t& rgba) const {
  if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return false;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  // The pitch counts bytes and may exceed width times 4.
  const auto* row = static_cast<const Uint8*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], _surface->format, &r, &g, &b, &a);
  // Red is the highest byte: r 255, g 0, b 0, a 128 gives 0xFF000080.
  rgba = (static_cast<std::uint32_t>(r) << 24) | (static_cast<std::uint32_t>(g) << 16) |
         (static_cast<std::uint32_t>(b) << 8) | a;
  return true;
}

bool SdlOffscreenTarget::SavePng(const char* file, std::size_t length, engine::TextSink& error) const {
  return Guarded(error, false, [&] {
    WritePng(_surface, std::string(file, length));
    return true;
  });
}

}  // namespace sdl_backend
