#include "engine/render/Texture.h"

#include <stdexcept>

#include "engine/render/PictureBound.h"
#include "engine/render/PictureDecoder.h"

namespace engine {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)) {
  if (width < 0 || height < 0 ||
      _pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    throw std::invalid_argument("A texture needs width × height × 4 bytes of pixels");
}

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
  CheckPictureBound(file, name);
  const auto decoded =
      ModuleMade<DecodedPicture>([&](TextSink& error) { return decoder.Decode(name.data(), name.size(), error); });
  const auto* rgba = decoded->rgba();
  const std::size_t size = static_cast<std::size_t>(decoded->width()) * static_cast<std::size_t>(decoded->height()) * 4;
  return std::make_shared<Texture>(decoded->width(), decoded->height(), std::vector<std::uint8_t>(rgba, rgba + size));
}

}  // namespace engine
