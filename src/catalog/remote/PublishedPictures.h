#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "catalog/published/PublishedIndex.h"
#include "catalog/remote/CatalogRefresh.h"
#include "catalog/remote/PictureCache.h"
#include "engine/async/Task.h"

namespace engine {
class OffThreadWork;
class PictureDecoder;
class Sprite;
}  // namespace engine

// The sprites of a published catalog's pictures. Each shows the placeholder until its picture has been fetched
// into the cache the first time it is shown, then the picture; one that could not be fetched keeps the
// placeholder and is fetched again the next time it is shown. Main thread; the fetches run off it.
class PublishedPictures {
 public:
  // `placeholder` may be null, and `decoder` is null when nothing is drawn (then nothing is fetched).
  PublishedPictures(CatalogAddress address, const std::filesystem::path& dataFolder,
                    std::shared_ptr<engine::Sprite> placeholder, engine::PictureDecoder* decoder);

  // A sprite of its own standing for `picture`.
  std::shared_ptr<engine::Sprite> SpriteOf(const PublishedPicture& picture);
  // Has the picture of `sprite`, one SpriteOf made, fetched unless it is shown already or being fetched; nothing
  // for any other sprite.
  void Show(const std::shared_ptr<engine::Sprite>& sprite, engine::OffThreadWork& work);

 private:
  struct Wanted {
    PublishedPicture picture;
    std::shared_ptr<engine::Sprite> sprite;
    bool fetching = false;
    bool shown = false;
  };
  // What the fetches, which may outlive this while the engine ends, write into.
  struct State {
    CatalogAddress address;
    PictureCache cache;
    std::shared_ptr<engine::Sprite> placeholder;
    engine::PictureDecoder* decoder;
    std::map<const engine::Sprite*, Wanted> wanted;
  };

  static engine::Task<void> Fetch(std::shared_ptr<State> state, Wanted* wanted, engine::OffThreadWork& work);

  std::shared_ptr<State> _state;
};
