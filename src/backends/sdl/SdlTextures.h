#pragma once

#include <SDL2/SDL.h>

#include "engine/render/FontFaces.h"
#include "engine/render/RenderTarget.h"

namespace sdl_backend {

// A texture of a renderer; the renderer outlives it.
class SdlTexture final : public engine::TargetTexture {
 public:
  // Takes `texture`; `format` is the one it was made in.
  SdlTexture(SDL_Texture* texture, Uint32 format, int width, int height);
  ~SdlTexture() override;
  void Release() override { delete this; }

  SDL_Texture* texture() const { return _texture; }
  void SetColorMod(std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
  void SetAlphaMod(std::uint8_t a) override;
  bool Write(const std::uint8_t* rgba) override;

 private:
  SDL_Texture* _texture;
  Uint32 _format;
  int _width;
  int _height;
};

// `texture` in an owner, made without throwing; null (and the texture destroyed) when there is no memory.
SdlTexture* Owned(SDL_Texture* texture, Uint32 format, int width, int height);
// A blended texture of `surface`'s pixels in `format`; null when the renderer refuses one.
SdlTexture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 format);

// A clear surface in a renderer's picture format that glyphs are blitted into.
class SdlTextBlock final : public engine::TextBlock {
 public:
  // Takes `block`.
  SdlTextBlock(SDL_Renderer* renderer, SDL_Surface* block, Uint32 format);
  ~SdlTextBlock() override;
  void Release() override { delete this; }

  bool DrawText(engine::FontFaces& fonts, int face, int pixelSize, const char* text, std::size_t length,
                engine::Rgba8 color, int x, int y, engine::TextSink& error) override;
  engine::TargetTexture* ToTexture() override;

 private:
  SDL_Renderer* _renderer;
  SDL_Surface* _block;
  Uint32 _format;
};

}  // namespace sdl_backend
