/*
 * The SDL work behind the renderer template that needs no template argument: choosing pixel
 * formats, writing PNGs, uploading pictures and stretching them. SaveRendererPng copies the drawn
 * pixels to a surface and leaves the file to WritePng. UploadPicture and StretchLinear wrap the
 * caller's memory in surfaces instead of copying it, so that memory must be RGBA with no gaps
 * between rows.
 */
#include "backends/sdl/SdlRenderer.h"

#include <SDL2/SDL_image.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace sdl_backend {

Uint32 SdlPixelFormat(engine::PictureFormat format, Uint32 native) {
  switch (format) {
    case engine::PictureFormat::Argb8888:
      return SDL_PIXELFORMAT_ARGB8888;
    case engine::PictureFormat::Rgba32:
      return SDL_PIXELFORMAT_RGBA32;
    // Leaves the switch for the fallback below, as a value outside the enum would.
    case engine::PictureFormat::Native:
      break;
  }
  return native;
}

Uint32 NativeTextureFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // The count is checked too, since with no formats listed the first entry would be 0, not a
  // usable format.
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0)
    return SDL_PIXELFORMAT_ARGB8888;
  return info.texture_formats[0];
}

void WritePng(SDL_Surface* surface, const std::string& file) {
  const std::filesystem::path path(file);
  // A bare file name has no parent, so there is no folder to make.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // The surface is used as it is when already RGBA32; otherwise a converted copy is written and
  // the original stays unchanged.
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) throw std::runtime_error("The screenshot " + file + " cannot be written: " + SDL_GetError());
  // libpng's fast setting: the same pixels, written in about a quarter of the default's time.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rgba->w);
  image.height = static_cast<png_uint_32>(rgba->h);
  image.format = PNG_FORMAT_RGBA;
  image.flags = PNG_IMAGE_FLAG_FAST;
  // The 0 keeps the 8-bit samples as they are, and the pitch lets rows carry padding. The null is
  // the colour map, which RGBA has no use for.
  const bool written = png_image_write_to_file(&image, file.c_str(), 0, rgba->pixels, rgba->pitch, nullptr) != 0;
  // Freed before the check, so a failed write does not leak the copy. The message lives in
  // `image`, not in the surface.
  if (rgba != surface) SDL_FreeSurface(rgba);
  if (!written) throw std::runtime_error("The screenshot " + file + " cannot be written: " + image.message);
}

void SaveRendererPng(SDL_Renderer* renderer, const std::string& file) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (picture == nullptr) throw std::runtime_error(std::string("The screenshot cannot be made: ") + SDL_GetError());
  // SDL converts to RGBA32 while reading, so WritePng needs no second copy.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch) != 0) {
    SDL_FreeSurface(picture);
    throw std::runtime_error(std::string("The screen cannot be read: ") + SDL_GetError());
  }
  try {
    WritePng(picture, file);
  } catch (...) {
    // WritePng does not own the picture, so it is freed here as well as on the normal way out.
    SDL_FreeSurface(picture);
    throw;
  }
  SDL_FreeSurface(picture);
}

SdlTexture* UploadPicture(SDL_Renderer* renderer, const std::uint8_t* rgba, int width, int height, Uint32 format) {
  // The cast is there because SDL takes a non-const pointer. Rows are width times 4 bytes: 100
  // pixels take 400.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  SdlTexture* texture = TextureOf(renderer, surface, format);
  // Frees the wrapper but not the caller's pixels, whether or not a texture was made.
  SDL_FreeSurface(surface);
  if (texture != nullptr) SDL_SetTextureScaleMode(texture->texture(), SDL_ScaleModeLinear);
  return texture;
}

bool StretchLinear(const std::uint8_t* from, int fromWidth, int fromHeight, const engine::PixelRect& part,
                   std::uint8_t* to, int toWidth, int toHeight) {
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(from), fromWidth, fromHeight, 32,
                                                           fromWidth * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormatFrom(to, toWidth, toHeight, 32, toWidth * 4, SDL_PIXELFORMAT_RGBA32);
  const SDL_Rect area{part.x, part.y, part.width, part.height};
  // The tests run left to right, so the stretch is not tried when a wrapper is missing. `part` is
  // in source pixels, and the null rectangle fills the whole target.
  const bool stretched =
      source != nullptr && target != nullptr && SDL_SoftStretchLinear(source, &area, target, nullptr) == 0;
  // SDL_FreeSurface ignores null, so this also serves when one wrapper failed. The stretched
  // pixels stay in `to`.
  SDL_FreeSurface(source);
  SDL_FreeSurface(target);
  return stretched;
}

}  // namespace sdl_backend
