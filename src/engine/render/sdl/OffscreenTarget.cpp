/*
 * Draws into a surface in memory through SDL's software renderer and writes pictures as PNG files.
 * The renderer draws straight into the surface, so reading a pixel or saving needs no copy back. A
 * renderer without such a surface, like a window's, goes through SaveRendererPng, which first
 * reads its output into a temporary one.
 */
#include "engine/render/sdl/OffscreenTarget.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {
void WritePng(SDL_Surface* surface, const std::filesystem::path& file) {
  // A bare file name has an empty parent path, which create_directories must not be given.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  if (IMG_SavePNG(surface, file.string().c_str()) != 0)
    throw std::runtime_error("The screenshot " + file.string() + " cannot be written: " + IMG_GetError());
}
}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height) : OffscreenTarget(width, height, SDL_PIXELFORMAT_ARGB8888) {}

OffscreenTarget::OffscreenTarget(int width, int height, std::uint32_t pixelFormat) {
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixelFormat);
  if (_surface == nullptr)
    throw std::runtime_error(std::string("The offscreen picture cannot be made: ") + SDL_GetError());
  _renderer = SDL_CreateSoftwareRenderer(_surface);
  if (_renderer == nullptr) {
    // The destructor does not run for an object whose constructor throws, so the surface is freed
    // by hand.
    SDL_FreeSurface(_surface);
    throw std::runtime_error(std::string("The software renderer cannot start: ") + SDL_GetError());
  }
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer goes first, since it draws into the surface.
  SDL_DestroyRenderer(_renderer);
  SDL_FreeSurface(_surface);
}

int OffscreenTarget::width() const { return _surface->w; }
int OffscreenTarget::height() const { return _surface->h; }

unsigned int OffscreenTarget::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h)
    throw std::out_of_range("The pixel is outside the picture");
  Uint8 r = 0, g = 0, b = 0, a = 0;
  // Rows are found by pitch in bytes, not by width; the column is then indexed as whole 32-bit
  // pixels, which is why the format must have 32 bits a pixel.
  const auto* row = static_cast<const Uint8*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
  // Unpacks by the surface's own format, so the result is the same for each format: opaque red is
  // 0xFF0000FF.
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], _surface->format, &r, &g, &b, &a);
  return (static_cast<unsigned>(r) << 24) | (static_cast<unsigned>(g) << 16) | (static_cast<unsigned>(b) << 8) | a;
}

void OffscreenTarget::SavePng(const std::filesystem::path& file) const { WritePng(_surface, file); }

void SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  // The output size is in real pixels, which can differ from a window's size on high-density
  // displays.
  SDL_GetRendererOutputSize(renderer, &width, &height);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (picture == nullptr) throw std::runtime_error(std::string("The screenshot cannot be made: ") + SDL_GetError());
  // The null rectangle asks for the whole area. A window's back buffer has to be read before it is
  // presented, as SDL does not keep its contents afterwards.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch) != 0) {
    SDL_FreeSurface(picture);
    throw std::runtime_error(std::string("The screen cannot be read: ") + SDL_GetError());
  }
  // Writing can throw, from making the folders or from saving; the surface is freed before the
  // exception goes on.
  try {
    WritePng(picture, file);
  } catch (...) {
    SDL_FreeSurface(picture);
    throw;
  }
  SDL_FreeSurface(picture);
}

}  // namespace engine
