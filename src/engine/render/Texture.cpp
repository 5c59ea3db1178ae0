/*
 * Keeps a picture either as pixels in memory or as a file name with the size from its header. The
 * decoder pointer tells the two apart: it is null for pixels in memory. Load decodes at once and
 * copies the pixels in, while OfFile checks the header and leaves the pixels to Decode, which
 * stores nothing in the texture.
 */
#include "engine/render/Texture.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

ModulePtr<DecodedPicture> DecodeFile(const std::string& name, PictureDecoder& decoder) {
  return ModuleMade<DecodedPicture>([&](TextSink& error) { return decoder.Decode(name.data(), name.size(), error); });
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)) {
  // Signs are tested before the casts, because two negative sides can multiply to a believable
  // size: -2 × -2 × 4 wraps round to 16 bytes.
  if (width < 0 || height < 0 ||
      _pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    throw std::invalid_argument("A texture needs width × height × 4 bytes of pixels");
}

Texture::Texture(std::filesystem::path file, PictureSize size, PictureDecoder& decoder)
    : _width(size.width), _height(size.height), _file(std::move(file)), _decoder(&decoder) {}

// Red sits in the highest byte: 0xFF8000FF fills with red 255, green 128, blue 0 and alpha 255.
std::shared_ptr<Texture> Texture::Filled(int width, int height, std::uint32_t rgba) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
    pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
    pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
    pixels[i + 3] = static_cast<std::uint8_t>(rgba);
  }
  return std::make_shared<Texture>(width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file, PictureDecoder& decoder) {
  const std::string name = file.string();
  // Comes before decoding, so an oversized picture is refused before memory is spent on its
  // pixels.
  CheckPictureBound(file, name);
  const auto decoded = DecodeFile(name, decoder);
  const auto* rgba = decoded->rgba();
  const std::size_t size = static_cast<std::size_t>(decoded->width()) * static_cast<std::size_t>(decoded->height()) * 4;
  return std::make_shared<Texture>(decoded->width(), decoded->height(), std::vector<std::uint8_t>(rgba, rgba + size));
}

std::shared_ptr<Texture> Texture::OfFile(const std::filesystem::path& file, PictureDecoder& decoder) {
  return std::make_shared<Texture>(file, CheckPictureBound(file, file.string()), decoder);
}

ModulePtr<DecodedPicture> Texture::Decode() const {
  if (_decoder == nullptr) throw std::logic_error("A picture kept in memory has no file to decode");
  const std::string name = _file.string();
  auto decoded = DecodeFile(name, *_decoder);
  // Callers pair these pixels with width() and height(), as TextureCache::Upload does; a smaller
  // picture would be read past its end.
  if (decoded->width() != _width || decoded->height() != _height)
    throw std::runtime_error("The picture " + name + " holds " + std::to_string(decoded->width()) + " × " +
                             std::to_string(decoded->height()) + " pixels, not the " + std::to_string(_width) + " × " +
                             std::to_string(_height) + " its header declared");
  return decoded;
}

}  // namespace engine
