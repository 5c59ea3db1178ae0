#pragma once

#include <mutex>

#include "engine/render/PictureDecoder.h"

namespace sdl_backend {

// Pictures through SDL_image, converted to RGBA.
class SdlPictureDecoder final : public engine::PictureDecoder {
 public:
  // Readies the PNG reader once, so that decodes on several threads find it ready.
  SdlPictureDecoder();
  engine::DecodedPicture* Decode(const char* file, std::size_t length, engine::TextSink& error) override;

 private:
  // Held while a surface is made or freed: SDL shares pixel formats between surfaces through a cache that its
  // own spin lock guards, which a thread checker cannot see in a library not built for it.
  std::mutex _surfaces;
};

}  // namespace sdl_backend
