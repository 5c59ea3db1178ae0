/*
 * Turns the sprite names in content into shared sprites in two stages. Reading a content file
 * checks that the named picture exists and is of a size that can be decoded, then hands out a
 * sprite that has no texture yet. LoadPending comes later and fills those same objects in place,
 * so whoever already holds one sees its picture without being told. The library's map joins the
 * two stages: a key found there is shared, and an entry without a texture is still pending.
 */
#include "engine/render/Sprite.h"

#include <map>
#include <stdexcept>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/ReadContext.h"
#include "engine/render/PictureBound.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect sourceRect, Vector2 pivot, float pixelsPerUnit,
               SpriteBorder border)
    : _texture(std::move(texture)), _rect(sourceRect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit), _border(border) {
  // boundsSize divides by this number, so zero must not get in.
  if (pixelsPerUnit <= 0) throw std::invalid_argument("A sprite needs a positive number of pixels per unit");
}

// Copied field by field because _key has to stay the one the library files this sprite under. The
// texture is shared, not duplicated.
void Sprite::TakeLook(const Sprite& other) {
  _texture = other._texture;
  _rect = other._rect;
  _pivot = other._pivot;
  _pixelsPerUnit = other._pixelsPerUnit;
  _border = other._border;
}

// A source rectangle of 200 × 50 pixels at 100 pixels per unit measures 2 × 0.5 world units.
Vector2 Sprite::boundsSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }

namespace {
struct SpriteSettings {
  float pixelsPerUnit = 100;
  SpriteBorder border;
};

// The optional settings beside a picture, {"pixelsPerUnit": <number>, "border": [left, bottom, right, top]},
// each value checked against what the picture can take.
SpriteSettings ReadSettings(const nlohmann::json& settings, const std::string& file, const Texture& texture) {
  // Always throws, so the code after a failed check can take the value as good. `place` is the
  // path inside the JSON, such as "/border/2".
  const auto fail = [&](const std::string& place, const std::string& expected) {
    throw ContentError(file, place, "expected " + expected);
  };
  if (!settings.is_object()) fail("", R"({"pixelsPerUnit": <number>, "border": [left, bottom, right, top]})");
  SpriteSettings read;
  for (const auto& [key, value] : settings.items()) {
    if (key == "pixelsPerUnit") {
      // The type is tested first, since get<double> on a string would throw the JSON library's own
      // error, without file or place. The range is tested as a double, before narrowing to float.
      if (!value.is_number() || !(value.get<double>() >= 0.01 && value.get<double>() <= 10000))
        fail("/pixelsPerUnit", "a number of pixels per unit from 0.01 to 10000");
      read.pixelsPerUnit = value.get<float>();
    } else if (key == "border") {
      if (!value.is_array() || value.size() != 4) fail("/border", "[left, bottom, right, top] in pixels");
      float sides[4];
      for (std::size_t i = 0; i < 4; ++i) {
        // Even positions are left and right, odd ones bottom and top: in a 64 × 32 picture the
        // limits run 64, 32, 64, 32.
        const int extent = i % 2 == 0 ? texture.width() : texture.height();
        if (!value[i].is_number() || !(value[i].get<double>() >= 0 && value[i].get<double>() <= extent))
          fail("/border/" + std::to_string(i),
               "pixels from 0 to " + std::to_string(extent) + ", the picture's " + (i % 2 == 0 ? "width" : "height"));
        sides[i] = value[i].get<float>();
      }
      read.border = {sides[0], sides[1], sides[2], sides[3]};
      // Sides that fit singly can still overlap: left 40 and right 40 each pass in a 64 pixel wide
      // picture but need 80 together. A sum equal to the width is accepted and leaves no middle.
      if (sides[0] + sides[2] > static_cast<float>(texture.width()) ||
          sides[1] + sides[3] > static_cast<float>(texture.height()))
        fail("/border", "borders that fit together in the " + std::to_string(texture.width()) + " × " +
                            std::to_string(texture.height()) + " picture");
    } else {
      fail("/" + key, "pixelsPerUnit or border, not '" + key + "'");
    }
  }
  return read;
}
}  // namespace

std::shared_ptr<Sprite> SpriteLibrary::ForKey(const std::string& key) {
  // Indexing adds an empty slot for a new key, which is filled at once because LoadPending follows
  // each pointer without a null test.
  auto& slot = _sprites[key];
  if (!slot) {
    slot = std::make_shared<Sprite>();
    slot->_key = key;
  }
  return slot;
}

std::shared_ptr<Sprite> SpriteLibrary::Find(const std::string& key) const {
  const auto found = _sprites.find(key);
  return found != _sprites.end() ? found->second : nullptr;
}

void SpriteLibrary::LoadPending(PictureDecoder& decoder) {
  for (auto& [key, sprite] : _sprites) {
    // Makes repeated calls cheap: a later call prepares just the sprites named since.
    if (sprite->IsLoaded()) continue;
    auto texture = Texture::OfFile(_content.Resolve("sprites/" + key + ".png"), decoder);
    const std::string settingsFile = "sprites/" + key + ".json";
    const auto settingsPath = _content.Resolve(settingsFile);
    // Without a settings file an empty object is read, which leaves 100 pixels per unit and no
    // border.
    const auto settings = ReadSettings(
        std::filesystem::exists(settingsPath) ? ReadContentJson(settingsPath, settingsFile) : nlohmann::json::object(),
        settingsFile, *texture);
    sprite->_rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite->_pixelsPerUnit = settings.pixelsPerUnit;
    sprite->_border = settings.border;
    // Set last, as IsLoaded goes by the texture: if the settings throw, the sprite stays pending
    // instead of half prepared.
    sprite->_texture = std::move(texture);
  }
}

void ContentCodec<std::shared_ptr<Sprite>>::Read(const nlohmann::json& value, std::shared_ptr<Sprite>& out,
                                                 ReadContext& context) {
  if (value.is_null()) {
    out = nullptr;
    return;
  }
  const std::string key = content_detail::ReadFileKey(value, "sprite", "sprites", context);
  auto& sprites = context.assetLibrary<SpriteLibrary>();
  // Content names the same few pictures many times over; each was checked when first named.
  if (auto known = sprites.Find(key)) {
    out = std::move(known);
    return;
  }
  // Decoding waits for the renderer, but a missing picture, or one too large to decode, is known now, with its
  // place in the file.
  std::filesystem::path picture;
  try {
    picture = context.contentFolder().Resolve("sprites/" + key + ".png");
  } catch (const ContentError& error) {
    context.Fail("the sprite '" + key + "' cannot be used: " + error.what());
  }
  if (!std::filesystem::is_regular_file(picture))
    context.Fail("missing sprite: no picture sprites/" + key + ".png in the content folder");
  try {
    CheckPictureBound(picture, "sprites/" + key + ".png");
  } catch (const ContentError& error) {
    context.Fail("the sprite '" + key + "' cannot be used: " + error.what());
  }
  // Made after the checks, because from here on Find answers for this key without looking at the
  // disk.
  out = sprites.ForKey(key);
}

}  // namespace engine
