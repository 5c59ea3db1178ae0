#include "engine/render/Sprite.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/content/ContentError.h"
#include "engine/content/ReadContext.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect sourceRect, Vector2 pivot, float pixelsPerUnit, SpriteBorder border)
    : _texture(std::move(texture)), _rect(sourceRect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit), _border(border) {
  if (pixelsPerUnit <= 0) throw std::invalid_argument("A sprite needs a positive number of pixels per unit");
}

Vector2 Sprite::boundsSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }

namespace {
float Number(const nlohmann::json& settings, const char* key, float fallback) {
  return settings.contains(key) && settings[key].is_number() ? settings[key].get<float>() : fallback;
}
}  // namespace

std::shared_ptr<Sprite> SpriteLibrary::ForKey(const std::string& key) {
  auto& slot = _sprites[key];
  if (!slot) {
    slot = std::make_shared<Sprite>();
    slot->_key = key;
  }
  return slot;
}

void SpriteLibrary::LoadPending() {
  for (auto& [key, sprite] : _sprites) {
    if (sprite->IsLoaded()) continue;
    const auto base = _contentRoot / "sprites" / key;
    auto texture = Texture::Load(base.string() + ".png");
    nlohmann::json settings = nlohmann::json::object();
    if (std::ifstream in(base.string() + ".json"); in) {
      try {
        settings = nlohmann::json::parse(in);
      } catch (const nlohmann::json::parse_error& error) {
        throw ContentError("sprites/" + key + ".json", "", std::string("malformed JSON (") + error.what() + ")");
      }
    }
    sprite->_rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite->_pixelsPerUnit = Number(settings, "pixelsPerUnit", 100);
    if (settings.contains("border")) {
      const auto& border = settings["border"];
      if (!border.is_array() || border.size() != 4)
        throw ContentError("sprites/" + key + ".json", "/border", "expected [left, bottom, right, top] in pixels");
      sprite->_border = {border[0].get<float>(), border[1].get<float>(), border[2].get<float>(), border[3].get<float>()};
    }
    sprite->_texture = std::move(texture);
  }
}

void ContentCodec<std::shared_ptr<Sprite>>::Read(const nlohmann::json& value, std::shared_ptr<Sprite>& out, ReadContext& context) {
  if (value.is_null()) {
    out = nullptr;
    return;
  }
  if (!value.is_object() || value.size() != 1 || !value.contains("sprite") || !value["sprite"].is_string())
    context.Fail("expected {\"sprite\": \"<key>\"} or null");
  const std::string key = value["sprite"].get<std::string>();
  const std::filesystem::path relative(key);
  for (const auto& part : relative)
    if (part == "..") context.Fail("the sprite key '" + key + "' must stay inside content/sprites");
  if (key.empty() || relative.is_absolute()) context.Fail("the sprite key '" + key + "' must be a relative path");
  // Decoding waits for the renderer, but a missing picture is known now, with its place in the file.
  if (!std::filesystem::is_regular_file(context.contentRoot() / "sprites" / (key + ".png")))
    context.Fail("missing sprite: no picture sprites/" + key + ".png in the content folder");
  out = context.sprites().ForKey(key);
}

}  // namespace engine
