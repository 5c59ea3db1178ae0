/*
 * Wraps a texture in a sprite; each call makes a new one and reads the texture's size, so the
 * pointer must not be null.
 */
#include "widgets/Texture2DConverterToSprite.h"

namespace Assets::Scripts::Extensions::Texture2DConverterToSprite {

std::shared_ptr<engine::Sprite> Convert(const std::shared_ptr<engine::Texture>& texture) {
  const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return std::make_shared<engine::Sprite>(texture, whole, engine::Vector2{0.5f, 0.5f}, 100.0f);
}

}  // namespace Assets::Scripts::Extensions::Texture2DConverterToSprite
