#pragma once

#include <SDL2/SDL.h>

#include <new>
#include <string>

#include "backends/sdl/Guarded.h"
#include "backends/sdl/SdlTextures.h"
#include "engine/render/RenderTarget.h"

namespace sdl_backend {

// SDL's pixel format for `format`, `native` standing for the target's own.
Uint32 SdlPixelFormat(engine::PictureFormat format, Uint32 native);
// The renderer's first texture format, the one it draws from without converting; ARGB8888 where it cannot say.
Uint32 NativeTextureFormat(SDL_Renderer* renderer);
// Writes `surface` as a PNG, making its folder; throws std::runtime_error naming the file when it cannot.
void WritePng(SDL_Surface* surface, const std::string& file);
// Reads what a renderer has drawn (a window's back buffer included) and writes it as a PNG.
void SaveRendererPng(SDL_Renderer* renderer, const std::string& file);
SdlTexture* UploadPicture(SDL_Renderer* renderer, const std::uint8_t* rgba, int width, int height, Uint32 format);
bool StretchLinear(const std::uint8_t* from, int fromWidth, int fromHeight, const engine::PixelRect& part,
                   std::uint8_t* to, int toWidth, int toHeight);

// The render target's primitives on an SDL renderer, for a target interface (a window or an offscreen picture)
// whose own class sets the renderer with Attach.
template <class Target>
class SdlRenderer : public Target {
 public:
  void OutputSize(int& width, int& height) const override { SDL_GetRendererOutputSize(_renderer, &width, &height); }
  void SetClip(const engine::PixelRect* clip) override {
    if (clip == nullptr) {
      SDL_RenderSetClipRect(_renderer, nullptr);
      return;
    }
    const SDL_Rect pixels{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(_renderer, &pixels);
  }
  void SetDrawBlendMode(engine::BlendMode mode) override {
    SDL_SetRenderDrawBlendMode(_renderer, mode == engine::BlendMode::Blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  void SetDrawColor(engine::Rgba8 color) override {
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
  }
  void Clear() override { SDL_RenderClear(_renderer); }
  void FillRect(const engine::DrawRect& area) override {
    const SDL_FRect target{area.x, area.y, area.width, area.height};
    SDL_RenderFillRectF(_renderer, &target);
  }
  void Copy(engine::TargetTexture& texture, const engine::PixelRect* source, const engine::DrawRect& target) override {
    const SDL_FRect to{target.x, target.y, target.width, target.height};
    if (source == nullptr) {
      SDL_RenderCopyF(_renderer, static_cast<SdlTexture&>(texture).texture(), nullptr, &to);
      return;
    }
    const SDL_Rect from{source->x, source->y, source->width, source->height};
    SDL_RenderCopyF(_renderer, static_cast<SdlTexture&>(texture).texture(), &from, &to);
  }

  engine::TargetTexture* UploadPicture(const std::uint8_t* rgba, int width, int height,
                                       engine::PictureFormat format) override {
    return sdl_backend::UploadPicture(_renderer, rgba, width, height, SdlPixelFormat(format, _nativeFormat));
  }
  engine::TargetTexture* NewStreamingTexture(int width, int height, engine::PictureFormat format) override {
    const Uint32 pictureFormat = SdlPixelFormat(format, _nativeFormat);
    SDL_Texture* texture = SDL_CreateTexture(_renderer, pictureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Owned(texture, pictureFormat, width, height);
  }
  engine::TextBlock* NewTextBlock(int width, int height, engine::PictureFormat format) override {
    const Uint32 pictureFormat = SdlPixelFormat(format, _nativeFormat);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pictureFormat);
    if (block == nullptr) return nullptr;
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 0, 0, 0, 0));
    auto* owner = new (std::nothrow) SdlTextBlock(_renderer, block, pictureFormat);
    if (owner == nullptr) SDL_FreeSurface(block);
    return owner;
  }
  bool StretchLinear(const std::uint8_t* from, int fromWidth, int fromHeight, const engine::PixelRect& part,
                     std::uint8_t* to, int toWidth, int toHeight) const override {
    return sdl_backend::StretchLinear(from, fromWidth, fromHeight, part, to, toWidth, toHeight);
  }

 protected:
  void Attach(SDL_Renderer* renderer) {
    _renderer = renderer;
    _nativeFormat = NativeTextureFormat(renderer);
  }
  SDL_Renderer* renderer() const { return _renderer; }

 private:
  SDL_Renderer* _renderer = nullptr;
  Uint32 _nativeFormat = SDL_PIXELFORMAT_ARGB8888;
};

}  // namespace sdl_backend
