#pragma once

#include "engine/render/PictureDecoder.h"

namespace sdl_backend {

// Pictures through SDL_image, converted to RGBA.
class SdlPictureDecoder final : public engine::PictureDecoder {
 public:
  // Readies the PNG reader once, so that decodes on several threads find it ready.
  SdlPictureDecoder();
  engine::DecodedPicture* Decode(const char* file, std::size_t length, engine::TextSink& error) override;
};

}  // namespace sdl_backend
