#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/modules/ModuleObject.h"
#include "engine/modules/TextSink.h"

namespace engine {

// A decoded picture: width × height RGBA pixels, rows from the top.
class DecodedPicture : public ModuleObject {
 public:
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual const std::uint8_t* rgba() const = 0;
};

// Decodes picture files (PNG).
class PictureDecoder {
 public:
  // Null with the reason, naming the file, when it cannot be read.
  virtual DecodedPicture* Decode(const char* file, std::size_t length, TextSink& error) = 0;

 protected:
  virtual ~PictureDecoder() = default;
};

}  // namespace engine
