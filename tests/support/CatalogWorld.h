#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "catalog/AddonData.h"
#include "catalog/CurrentAddonContainer.h"
#include "engine/files/Sha256.h"
#include "engine/runtime/ContentLibrary.h"
#include "loading/InstalledAddons.h"
#include "support/LoadingTestSupport.h"
#include "support/ShellWorld.h"

// A packaged-assets folder of a test's own, made before the host that reads from it.
struct ScratchAssets {
  TempDir assets;
};

// The real scene and pages on a packaged-assets root of the test's own (its scratch folder unless an address
// is given), when given a data folder elsewhere (a full disk), and with the ad SDK stand-ins when asked
// (see ShellWorld). The fixture catalog's entries (tests/fixtures/catalog) are at hand to make current.
class CatalogWorld : private ScratchAssets, public ShellWorld {
 public:
  explicit CatalogWorld(std::optional<std::string> assetsRoot = std::nullopt,
                        std::optional<std::filesystem::path> dataDir = std::nullopt, bool withAds = false)
      : ShellWorld(withAds,
                   [&](ProgramHost::Options& host) {
                     host.paths.assets = assetsRoot ? *assetsRoot : assets.path().string();
                     if (dataDir) host.paths.dataDir = *dataDir;
                   }),
        _fixtures(ADDON_TEST_FIXTURES_DIR "/catalog", content().registry()),
        _packagedEntries(PackagedEntriesFolder(_packagedEntriesRoot), content().registry()) {
    CurrentAddonContainer::SetIsDownloaded(false);
  }

  const std::filesystem::path& assetsDir() const { return assets.path(); }
  std::filesystem::path StoredPath(const std::string& fileKey) const {
    return const_cast<CatalogWorld&>(*this).engine().paths().persistentDataPath / fileKey;
  }
  // The add-on's file as an install from this catalog left it, so that it counts as installed without being
  // read: a sparse file of the size the entry names, recorded with the entry's digest; for an entry without
  // one, random bytes recorded by their size.
  void StoreInstalled(const AddonData& addon) {
    const auto stored = StoredPath(addon.FileKey());
    const auto digest = addon.PackagedDigest();
    loading_test::WriteRandomFile(stored, 1024);
    if (digest) std::filesystem::resize_file(stored, digest->size);
    host().installed().RecordStore(addon.FileKey(), digest.value_or(engine::FileDigest{}));
  }
  engine::ContentLibrary& fixtures() { return _fixtures; }
  // A fixture entry: "Lanterns" (two screenshots, three versions) or "Plain" (none of either).
  std::shared_ptr<AddonData> FixtureAddon(const std::string& key) {
    return std::static_pointer_cast<AddonData>(_fixtures.GetAssetObject(key, typeid(AddonData)));
  }
  // Makes a fixture entry current, as a list item's click does.
  std::shared_ptr<AddonData> Choose(const std::string& key) {
    auto addon = FixtureAddon(key);
    CurrentAddonContainer::SetCurrentAddon(addon);
    return addon;
  }
  // Makes current an entry of Lanterns' texts for `fileKey` that names the size and digest of `packagedFile`,
  // as packaging records them for a shipped entry (no fixture entry names a test's file).
  std::shared_ptr<AddonData> ChoosePackaged(const std::string& fileKey, const std::filesystem::path& packagedFile) {
    const auto digest = engine::DigestOfFile(packagedFile);
    const std::string key = "Packaged" + std::to_string(++_packagedEntryCount);
    std::ofstream(_packagedEntriesRoot.path() / "assets" / (key + ".json")) << nlohmann::json{
        {"type", "AddonData"}, {"NameKey", "addon.lanterns.name"}, {"DescriptionKey", "addon.lanterns.description"},
        {"FileKey", fileKey},  {"FileSize", digest.size},          {"FileSha256", digest.sha256}};
    auto addon = std::static_pointer_cast<AddonData>(_packagedEntries.GetAssetObject(key, typeid(AddonData)));
    CurrentAddonContainer::SetCurrentAddon(addon);
    return addon;
  }

 private:
  static std::filesystem::path PackagedEntriesFolder(const TempDir& root) {
    std::filesystem::create_directories(root.path() / "assets");
    return root.path();
  }

  engine::ContentLibrary _fixtures;
  TempDir _packagedEntriesRoot;
  engine::ContentLibrary _packagedEntries;
  int _packagedEntryCount = 0;
};
