#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/modules/ModuleObject.h"
#include "engine/render/PictureDecodeAhead.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class Object;
class Texture;

// The textures a renderer has uploaded, one per picture. A file's picture is decoded when it is first drawn (or
// taken from what was decoded ahead), uploaded, and its decoded pixels dropped at once. An uploaded texture is
// released at the end of a frame when its picture is gone, when every graphic that drew it has been destroyed
// (the page it was on is gone), or, least recently drawn first, while the textures held take more than the byte
// budget; one drawn in the current frame stays whatever the budget. Main thread.
class TextureCache {
 public:
  // Four full-width screenshots of 1280 × 720, besides the small pictures of the pages.
  static constexpr std::size_t kByteBudget = std::size_t{16} << 20;

  TextureCache(RenderTarget& target, PictureFormat format, std::size_t byteBudget = kByteBudget);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void BeginFrame() { ++_frame; }
  // The uploaded texture of `texture`, which `drawer` draws this frame; null when the target refuses one. Throws
  // std::runtime_error naming the file when a file's picture cannot be decoded.
  TargetTexture* Use(const std::shared_ptr<Texture>& texture, const Object& drawer);
  // Has a file's picture decoded off the main thread for `requester`, which will draw it soon; nothing for one
  // that is uploaded already or kept in memory.
  void DecodeAhead(const std::shared_ptr<Texture>& texture, const Object& requester);
  // Releases what is no longer wanted, as above.
  void EndFrame();

  // The bytes of the textures held, four a pixel.
  std::size_t bytes() const { return _bytes; }
  bool Holds(const Texture& texture) const;
  const PictureDecodeAhead& decodeAhead() const { return _ahead; }

 private:
  struct Entry {
    const Texture* key = nullptr;  // the picture's address while it lived
    std::weak_ptr<Texture> owner;
    std::uint64_t version = 0;
    ModulePtr<TargetTexture> texture;
    std::size_t bytes = 0;
    std::uint64_t drawnInFrame = 0;
    std::vector<std::weak_ptr<const Object>> drawers;
  };
  using Entries = std::list<Entry>;  // the most recently drawn first

  TargetTexture* Upload(const std::shared_ptr<Texture>& texture, const Object& drawer);
  void Release(Entries::iterator entry);

  RenderTarget& _target;
  PictureFormat _format;
  std::size_t _byteBudget;
  std::uint64_t _frame = 0;
  Entries _entries;
  std::unordered_map<const Texture*, Entries::iterator> _byTexture;
  std::size_t _bytes = 0;
  PictureDecodeAhead _ahead;  // last, so its thread ends before the textures go
};

}  // namespace engine
