#include "backends/sdl/SdlPictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/sdl/Guarded.h"

namespace sdl_backend {

namespace {

class Picture final : public engine::DecodedPicture {
 public:
  Picture(int width, int height, std::vector<std::uint8_t> rgba)
      : _width(width), _height(height), _rgba(std::move(rgba)) {}
  void Release() override { delete this; }

  int width() const override { return _width; }
  int height() const override { return _height; }
  const std::uint8_t* rgba() const override { return _rgba.data(); }

 private:
  int _width;
  int _height;
  std::vector<std::uint8_t> _rgba;
};

}  // namespace

engine::DecodedPicture* SdlPictureDecoder::Decode(const char* file, std::size_t length, engine::TextSink& error) {
  return Guarded(error, static_cast<engine::DecodedPicture*>(nullptr), [&]() -> engine::DecodedPicture* {
    const std::string name(file, length);
    SDL_Surface* loaded = IMG_Load(name.c_str());
    if (loaded == nullptr) throw std::runtime_error("The picture " + name + " cannot be read: " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) throw std::runtime_error("The picture " + name + " cannot be converted: " + SDL_GetError());
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row)
      std::memcpy(pixels.data() + static_cast<std::size_t>(row) * rowBytes,
                  static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                  rowBytes);
    SDL_UnlockSurface(rgba);
    const int width = rgba->w;
    const int height = rgba->h;
    SDL_FreeSurface(rgba);
    return new Picture(width, height, std::move(pixels));
  });
}

}  // namespace sdl_backend
