#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/modules/ModuleObject.h"
#include "engine/render/PictureBound.h"
#include "engine/render/PictureDecoder.h"

namespace engine {

// A picture: width × height pixels of 8-bit red, green, blue and alpha, rows from the top. Either its pixels
// are kept in memory, and drawing uploads them once (`Touch` after changing them uploads them again), or it is
// a file's picture whose size is read from its header and whose pixels are decoded only when something needs
// them (Decode), so a picture never drawn costs no more than its name.
class Texture : public Object {
 public:
  Texture(int width, int height, std::vector<std::uint8_t> rgba);
  // The picture of `file`, whose header declared `size`; `decoder` outlives it.
  Texture(std::filesystem::path file, PictureSize size, PictureDecoder& decoder);
  // A texture of one colour, handy for generated pictures.
  static std::shared_ptr<Texture> Filled(int width, int height, std::uint32_t rgba);
  // Decodes a PNG of at most kPictureSideLimit pixels each way (engine/render/PictureBound.h) and keeps its
  // pixels: one beyond it, or no PNG, is a ContentError; one the decoder cannot read a std::runtime_error
  // naming the file.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& file, PictureDecoder& decoder);
  // The same checks of the header, but the pixels are left in the file until Decode.
  static std::shared_ptr<Texture> OfFile(const std::filesystem::path& file, PictureDecoder& decoder);

  int width() const { return _width; }
  int height() const { return _height; }
  // Whether pixels() holds the picture; a file's picture holds none there.
  bool InMemory() const { return _decoder == nullptr; }
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }
  std::vector<std::uint8_t>& pixels() { return _pixels; }
  std::uint64_t version() const { return _version; }
  void Touch() { ++_version; }

  // A file's pixels, decoded now and kept by no one but the caller. Callable from any thread (a file's picture
  // never changes). Throws std::runtime_error naming the file when the decoder cannot read it or it holds
  // another size than its header declared, and std::logic_error for a picture kept in memory.
  ModulePtr<DecodedPicture> Decode() const;

 private:
  int _width;
  int _height;
  std::vector<std::uint8_t> _pixels;
  std::uint64_t _version = 0;
  std::filesystem::path _file;
  PictureDecoder* _decoder = nullptr;
};

}  // namespace engine
