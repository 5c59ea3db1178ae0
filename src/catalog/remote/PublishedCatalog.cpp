/*
 * Runs one catalog refresh in the background and turns its result into what the application lists.
 * StartRefresh launches a coroutine that hands RefreshCatalog to a worker, awaits the chosen
 * catalog and passes it to Show. Show registers the texts, makes the sprites and builds the add-on
 * entries, which Addons returns from then on in place of the bundled ones. The state sits behind a
 * shared pointer, held by both the object and the running coroutine.
 */
#include "catalog/remote/PublishedCatalog.h"

#include <functional>

#include "engine/async/Task.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/OffThreadWork.h"
#include "loading/OffMainThread.h"
#include "platform/desktop/localization/Localization.h"

namespace {

// The longest a refresh may take before the last good catalog stays: the start page waits for nothing.
constexpr engine::Seconds kRefreshTimeout{15};

}  // namespace

// The address, folder and icon are copied into the state rather than moved, because
// PublishedPictures, built last in the list, needs them too.
PublishedCatalog::PublishedCatalog(CatalogAddress address, std::filesystem::path dataFolder, std::string bundledVersion,
                                   platform::localization::Localization* localization,
                                   std::shared_ptr<engine::Sprite> icon, engine::PictureDecoder* decoder)
    : _state(std::make_shared<State>(State{address, dataFolder, std::move(bundledVersion), localization, icon,
                                           PublishedPictures(address, dataFolder, icon, decoder)})) {}

void PublishedCatalog::StartRefresh(engine::OffThreadWork& work) {
  // Set before the coroutine starts and not reset here, so later calls do nothing, even after a
  // refresh that fell back.
  if (_state->started) return;
  _state->started = true;
  // The coroutine gets its own share of the state, so it may outlive this object. `work` is passed
  // by reference and has to outlive the refresh.
  Refresh(_state, work).Forget();
}

engine::Task<void> PublishedCatalog::Refresh(std::shared_ptr<State> state, engine::OffThreadWork& work) {
  // Held, a headless run's virtual time waits for the refresh as its real time does.
  const auto held = work.Begin();
  // The worker takes copies: it touches nothing the main thread does. Named, since GCC 12 frees twice what a
  // lambda made in a co_await's operand captured.
  const std::function<ShownCatalog()> refresh = [address = state->address, folder = state->dataFolder,
                                                 bundledVersion = state->bundledVersion] {
    // The same folder serves for the kept index and for the download. The inner lambda may capture
    // by reference, since RefreshCatalog calls it before returning.
    const LastGoodIndex kept(folder);
    return RefreshCatalog(address, kept, bundledVersion, [&](const engine::HttpValidators& conditions) {
      return FetchIndex(address, conditions, kept.folder(), kRefreshTimeout);
    });
  };
  ShownCatalog shown = co_await Scripts::FileLoaders::RunOffMainThread<ShownCatalog>(work, refresh);
  Show(*state, std::move(shown));
}

void PublishedCatalog::Show(State& state, ShownCatalog shown) {
  // For the bundled catalog the list stays empty, and Addons returns the caller's list instead.
  state.addons.clear();
  if (shown.index)
    for (const PublishedAddon& entry : shown.index->addons) {
      // Keys are built from the file key, which an index may not give to two entries, so no entry
      // overwrites another's texts.
      const std::string nameKey = NameKeyOf(entry.fileKey);
      const std::string descriptionKey = DescriptionKeyOf(entry.fileKey);
      // Without localization the entries are still built and carry their keys, but no texts are
      // registered.
      if (state.localization != nullptr) {
        const std::string fallback(kPublishedRequiredLocale);
        state.localization->SetPublishedText(nameKey, entry.names, fallback);
        state.localization->SetPublishedText(descriptionKey, entry.descriptions, fallback);
      }
      std::vector<std::shared_ptr<engine::Sprite>> screenshots;
      for (const PublishedPicture& screenshot : entry.screenshots)
        screenshots.push_back(state.pictures.SpriteOf(screenshot));
      // An entry that names no icon gets the common one given to the constructor.
      state.addons.push_back(AddonData::Published(
          nameKey, descriptionKey, entry.versions, entry.icon ? state.pictures.SpriteOf(*entry.icon) : state.icon,
          std::move(screenshots), entry.fileKey, entry.file, state.address.url));
    }
  // Moved last, because the loop above still reads the entries from `shown`.
  state.shown = std::move(shown);
  state.refreshed = true;
}

std::vector<std::shared_ptr<AddonData>> PublishedCatalog::Addons(
    const std::vector<std::shared_ptr<AddonData>>& bundled) const {
  // Decided by whether there is an index, not by its length: a published index without add-ons
  // gives an empty list, not the bundled one.
  return _state->shown.index ? _state->addons : bundled;
}

void PublishedCatalog::ShowPicture(const std::shared_ptr<engine::Sprite>& sprite, engine::OffThreadWork& work) {
  _state->pictures.Show(sprite, work);
}

// For "addons/x.zip" the key is the prefix followed by "addons/x.zip/Name".
std::string PublishedCatalog::NameKeyOf(const std::string& fileKey) {
  return std::string(platform::localization::Localization::kPublishedKeyPrefix) + fileKey + "/Name";
}

std::string PublishedCatalog::DescriptionKeyOf(const std::string& fileKey) {
  return std::string(platform::localization::Localization::kPublishedKeyPrefix) + fileKey + "/Description";
}

// An engine without the PublishedCatalog service shows the bundled add-ons unchanged.
std::vector<std::shared_ptr<AddonData>> ShownAddons(const engine::Engine& engine,
                                                    const std::vector<std::shared_ptr<AddonData>>& bundled) {
  const auto* published = engine.FindService<PublishedCatalog>();
  return published != nullptr ? published->Addons(bundled) : bundled;
}

void ShowPublishedPicture(engine::Engine& engine, const std::shared_ptr<engine::Sprite>& sprite) {
  if (auto* published = engine.FindService<PublishedCatalog>()) published->ShowPicture(sprite, engine.offThreadWork());
}
