#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalog/AddonData.h"
#include "catalog/remote/CatalogRefresh.h"
#include "catalog/remote/PublishedPictures.h"
#include "engine/async/Task.h"

namespace engine {
class Engine;
class OffThreadWork;
class PictureDecoder;
class Sprite;
}  // namespace engine

namespace platform::localization {
class Localization;
}

// The published catalog the application shows in place of its bundled one, once a refresh has read it
// (RefreshCatalog): its entries as the list and the search take them, their texts added to the language
// tables under Localization::kPublishedKeyPrefix. One of the engine's services; main thread.
class PublishedCatalog {
 public:
  // `icon` stands for an entry's pictures until they are fetched, and for an icon it has none of; `decoder` is null
  // when nothing is drawn.
  PublishedCatalog(CatalogAddress address, std::filesystem::path dataFolder, std::string bundledVersion,
                   platform::localization::Localization* localization, std::shared_ptr<engine::Sprite> icon,
                   engine::PictureDecoder* decoder);

  // Refreshes off the main thread; what it reads is shown from the list's next build on, never under a list
  // already built. Once only.
  void StartRefresh(engine::OffThreadWork& work);
  bool IsRefreshed() const { return _state->refreshed; }
  // The bundled catalog until refreshed.
  const ShownCatalog& shown() const { return _state->shown; }
  const CatalogAddress& address() const { return _state->address; }
  const std::string& bundledVersion() const { return _state->bundledVersion; }

  // The published entries once refreshed with an index, or else `bundled`.
  std::vector<std::shared_ptr<AddonData>> Addons(const std::vector<std::shared_ptr<AddonData>>& bundled) const;

  // Has the picture of `sprite`, an entry's icon or screenshot, fetched as it is shown; nothing for another sprite.
  void ShowPicture(const std::shared_ptr<engine::Sprite>& sprite, engine::OffThreadWork& work);

  // The keys of an entry's texts in the language tables.
  static std::string NameKeyOf(const std::string& fileKey);
  static std::string DescriptionKeyOf(const std::string& fileKey);

 private:
  // What the refresh, which may outlive this service while the engine ends, writes into.
  struct State {
    CatalogAddress address;
    std::filesystem::path dataFolder;
    std::string bundledVersion;
    platform::localization::Localization* localization;
    std::shared_ptr<engine::Sprite> icon;
    PublishedPictures pictures;
    bool started = false;
    bool refreshed = false;
    ShownCatalog shown = {};
    std::vector<std::shared_ptr<AddonData>> addons = {};
  };

  // The state is the coroutine's own share, kept however long the refresh takes.
  static engine::Task<void> Refresh(std::shared_ptr<State> state, engine::OffThreadWork& work);
  static void Show(State& state, ShownCatalog shown);

  std::shared_ptr<State> _state;
};

// The add-ons the catalog shows: `engine`'s published catalog's when it has one that was read, or else
// `bundled`.
std::vector<std::shared_ptr<AddonData>> ShownAddons(const engine::Engine& engine,
                                                    const std::vector<std::shared_ptr<AddonData>>& bundled);

// Has `engine`'s published catalog fetch the picture of `sprite` as it is shown, when it is one of its entries'.
void ShowPublishedPicture(engine::Engine& engine, const std::shared_ptr<engine::Sprite>& sprite);
