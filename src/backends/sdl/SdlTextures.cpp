/*
 * Turns SDL surfaces and textures into objects the engine can draw, recolour and rewrite. A text
 * block gathers strings on one surface, and ToTexture uploads that surface through TextureOf,
 * which hands the raw texture to Owned. From there a single SdlTexture holds it and destroys it.
 * Failures to make a texture come back as null.
 */
#include "backends/sdl/SdlTextures.h"

#include <SDL2/SDL_ttf.h>

#include <new>
#include <string>

#include "backends/sdl/Guarded.h"
#include "backends/sdl/SdlFonts.h"

namespace sdl_backend {

SdlTexture::SdlTexture(SDL_Texture* texture, Uint32 format, int width, int height)
    : _texture(texture), _format(format), _width(width), _height(height) {}

SdlTexture::~SdlTexture() { SDL_DestroyTexture(_texture); }

void SdlTexture::SetColorMod(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  SDL_SetTextureColorMod(_texture, r, g, b);
}

void SdlTexture::SetAlphaMod(std::uint8_t a) { SDL_SetTextureAlphaMod(_texture, a); }

// `rgba` must hold width * 4 * height bytes with no padding between rows, while the locked rows
// lie `pitch` bytes apart. SDL locks streaming textures only, so one made by TextureOf, which is
// static, gives false here.
bool SdlTexture::Write(const std::uint8_t* rgba) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(_texture, nullptr, &pixels, &pitch) != 0) return false;
  SDL_ConvertPixels(_width, _height, SDL_PIXELFORMAT_RGBA32, rgba, _width * 4, _format, pixels, pitch);
  SDL_UnlockTexture(_texture);
  return true;
}

SdlTexture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 format) {
  SDL_Surface* converted = surface->format->format == format ? surface : SDL_ConvertSurfaceFormat(surface, format, 0);
  if (converted == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, converted->w, converted->h);
  if (texture != nullptr) {
    SDL_UpdateTexture(texture, nullptr, converted->pixels, converted->pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  // Read before the free below, which may take the surface they come from. A surface already in
  // `format` was not copied and stays the caller's.
  const int width = converted->w;
  const int height = converted->h;
  if (converted != surface) SDL_FreeSurface(converted);
  return texture != nullptr ? Owned(texture, format, width, height) : nullptr;
}

SdlTexture* Owned(SDL_Texture* texture, Uint32 format, int width, int height) {
  auto* owner = new (std::nothrow) SdlTexture(texture, format, width, height);
  if (owner == nullptr) SDL_DestroyTexture(texture);
  return owner;
}

SdlTextBlock::SdlTextBlock(SDL_Renderer* renderer, SDL_Surface* block, Uint32 format)
    : _renderer(renderer), _block(block), _format(format) {}

SdlTextBlock::~SdlTextBlock() { SDL_FreeSurface(_block); }

bool SdlTextBlock::DrawText(engine::FontFaces& fonts, int face, int pixelSize, const char* text, std::size_t length,
                            engine::Rgba8 color, int x, int y, engine::TextSink& error) {
  return Guarded(error, false, [&] {
    TTF_Font* font = static_cast<SdlFonts&>(fonts).Font(face, pixelSize);
    const std::string terminated(text, length);
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended(font, terminated.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    // SDL_ttf gives null for text of no width; the block then stays as it was.
    if (glyphs == nullptr) return true;
    SDL_Rect at{x, y, glyphs->w, glyphs->h};
    // Copies the glyphs' alpha instead of blending. Blended onto clear black, white at alpha 128
    // would be stored as grey 128, and drawing the texture would apply the alpha a second time. A
    // later text therefore replaces whatever lies under its whole rectangle.
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(glyphs, nullptr, _block, &at);
    SDL_FreeSurface(glyphs);
    return true;
  });
}

engine::TargetTexture* SdlTextBlock::ToTexture() { return TextureOf(_renderer, _block, _format); }

}  // namespace sdl_backend
