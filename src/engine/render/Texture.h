#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A picture in memory: width × height pixels of 8-bit red, green, blue and alpha, rows from the top.
// Drawing uploads it to the renderer once; `Touch` after changing the pixels uploads it again.
class PictureDecoder;

class Texture : public Object {
 public:
  Texture(int width, int height, std::vector<std::uint8_t> rgba);
  // A texture of one colour, handy for generated pictures.
  static std::shared_ptr<Texture> Filled(int width, int height, std::uint32_t rgba);
  // Decodes a PNG of at most kPictureSideLimit pixels each way (engine/render/PictureBound.h): one beyond
  // it, or no PNG, is a ContentError; one the decoder cannot read a std::runtime_error naming the file.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file, PictureDecoder& decoder);

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }
  std::vector<std::uint8_t>& pixels() { return _pixels; }
  std::uint64_t version() const { return _version; }
  void Touch() { ++_version; }

 private:
  int _width;
  int _height;
  std::vector<std::uint8_t> _pixels;
  std::uint64_t _version = 0;
};

}  // namespace engine
