#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

class ContentFolder;
class ReadContext;
struct RemapTable;

// The nine-slice border of a sprite in texture pixels: corners keep their size when the sprite stretches.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  bool IsEmpty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A rectangle of a texture, shown by images: its source rectangle in texture pixels (x from the left,
// y from the top), a pivot as a fraction of its size, how many texture pixels make one world unit, and an
// optional nine-slice border.
class Sprite : public Object {
 public:
  Sprite() = default;
  Sprite(std::shared_ptr<Texture> texture, Rect sourceRect, Vector2 pivot, float pixelsPerUnit,
         SpriteBorder border = {});

  const std::shared_ptr<Texture>& texture() const { return _texture; }
  const Rect& rect() const { return _rect; }
  Vector2 pivot() const { return _pivot; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  const SpriteBorder& border() const { return _border; }
  // The size in world units: the source rectangle divided by pixels per unit.
  Vector2 boundsSize() const;

  // Content sprites are named by key (content/sprites/<key>.png with optional <key>.json settings) and
  // prepared by SpriteLibrary; until then they have no texture.
  const std::string& key() const { return _key; }
  bool IsLoaded() const { return _texture != nullptr; }
  // Shows what `other` shows from now on, its key aside: a picture that arrives after its sprite was handed
  // to the images that draw it (one fetched, say) takes the sprite's place without them knowing.
  void TakeLook(const Sprite& other);

 private:
  friend class SpriteLibrary;

  std::string _key;
  std::shared_ptr<Texture> _texture;
  Rect _rect;
  Vector2 _pivot{0.5f, 0.5f};
  float _pixelsPerUnit = 100;
  SpriteBorder _border;
};

// The sprites of one content folder, one shared sprite per key; each content library has one. Content
// files name sprites with {"sprite": "<key>"}; a missing picture fails the content file's load with its
// place, and the pictures are prepared in one go once the content is read (LoadPending). Main thread only.
class PictureDecoder;

class SpriteLibrary {
 public:
  explicit SpriteLibrary(const ContentFolder& content) : _content(content) {}
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  std::shared_ptr<Sprite> ForKey(const std::string& key);
  // The sprite of `key` when one was made; null otherwise.
  std::shared_ptr<Sprite> Find(const std::string& key) const;
  // Gives every sprite named so far that has no picture yet its picture from the content folder's sprites/: its
  // size and settings are read now, its pixels are decoded by `decoder` when it is first drawn (Texture::OfFile).
  void LoadPending(PictureDecoder& decoder);

 private:
  const ContentFolder& _content;
  std::map<std::string, std::shared_ptr<Sprite>> _sprites;
};

template <class T>
struct ContentCodec;

template <>
struct ContentCodec<std::shared_ptr<Sprite>> {
  static void Read(const nlohmann::json& value, std::shared_ptr<Sprite>& out, ReadContext& context);
  static void Remap(std::shared_ptr<Sprite>&, const RemapTable&) {}
};

}  // namespace engine
