#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Assets::Scripts::Extensions::Texture2DConverterToSprite {

// A sprite of the whole texture: pivot in the centre, 100 pixels per unit.
std::shared_ptr<engine::Sprite> Convert(const std::shared_ptr<engine::Texture>& texture);

}  // namespace Assets::Scripts::Extensions::Texture2DConverterToSprite
