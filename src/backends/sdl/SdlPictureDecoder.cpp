/*
 * Decodes a picture file into RGBA bytes that the caller holds until Release. Decode loads the
 * file, converts it when its format differs, and gives the surface to a Picture. One mutex covers
 * both decoding and the later freeing, so decodes run one at a time, and the decoder must outlive
 * its pictures.
 */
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

// The decoded surface itself when its rows lie end to end, as an RGBA32 one's of a PNG do, so its pixels are
// not copied again; otherwise its rows copied together.
class Picture final : public engine::DecodedPicture {
 public:
  // Compares the pitch with the packed row: 3 pixels take 12 bytes, so a pitch of 12 keeps the
  // surface's own pixels and a pitch of 16 copies the rows. If that copy finds no memory, the
  // destructor does not run and the surface remains the caller's.
  Picture(SDL_Surface* rgba, std::mutex& surfaces) : _surface(rgba), _surfaces(surfaces) {
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    if (static_cast<std::size_t>(rgba->pitch) == rowBytes) return;
    _rows.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    for (int row = 0; row < rgba->h; ++row)
      std::memcpy(_rows.data() + static_cast<std::size_t>(row) * rowBytes,
                  static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                  rowBytes);
  }
  ~Picture() override {
    const std::lock_guard lock(_surfaces);
    SDL_FreeSurface(_surface);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  void Release() override { delete this; }

  int width() const override { return _surface->w; }
  int height() const override { return _surface->h; }
  const std::uint8_t* rgba() const override {
    // Empty `_rows` means the surface was already packed.
    return _rows.empty() ? static_cast<const std::uint8_t*>(_surface->pixels) : _rows.data();
  }

 private:
  SDL_Surface* _surface;
  std::mutex& _surfaces;
  std::vector<std::uint8_t> _rows;
};

}  // namespace

SdlPictureDecoder::SdlPictureDecoder() { IMG_Init(IMG_INIT_PNG); }

engine::DecodedPicture* SdlPictureDecoder::Decode(const char* file, std::size_t length, engine::TextSink& error) {
  return Guarded(error, static_cast<engine::DecodedPicture*>(nullptr), [&]() -> engine::DecodedPicture* {
    const std::string name(file, length);
    const std::lock_guard lock(_surfaces);
    SDL_Surface* loaded = IMG_Load(name.c_str());
    if (loaded == nullptr) throw std::runtime_error("The picture " + name + " cannot be read: " + IMG_GetError());
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // A conversion makes a new surface, so the loaded one is finished with, even when the
    // conversion failed and `rgba` is null.
    if (rgba != loaded) SDL_FreeSurface(loaded);
    if (rgba == nullptr) throw std::runtime_error("The picture " + name + " cannot be converted: " + SDL_GetError());
    // Picture reads the pixels without locking, so such a surface is refused.
    if (SDL_MUSTLOCK(rgba)) {
      SDL_FreeSurface(rgba);
      throw std::runtime_error("The picture " + name + " was decoded into a surface that must be locked");
    }
    try {
      return new Picture(rgba, _surfaces);
    } catch (...) {
      // Picture had not taken ownership yet. The mutex is still held here, so the surface is freed
      // directly.
      SDL_FreeSurface(rgba);
      throw;
    }
  });
}

}  // namespace sdl_backend
