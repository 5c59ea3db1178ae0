#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/files/Sha256.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/ApplicationPaths.h"

namespace engine {
class TypeRegistry;
}

// One catalog entry, made in the editor and only read by the application.
class AddonData : public engine::DataAsset {
 public:
  // Localization key of the display name.
  const std::string& NameKey() const { return _nameKey; }
  // Localization key of the description.
  const std::string& DescriptionKey() const { return _descriptionKey; }
  // Free text listing the supported game versions, shown untranslated; empty means no versions page.
  const std::string& Versions() const { return _versions; }
  const std::shared_ptr<engine::Sprite>& Icon() const { return _icon; }
  const std::vector<std::shared_ptr<engine::Sprite>>& Screenshots() const { return _screenshots; }
  // Relative path of the add-on's file, both below the packaged assets and below the data folder.
  const std::string& FileKey() const { return _fileKey; }
  // Size and SHA-256 of the packaged file, which every stored byte is checked against; none for an entry
  // that names no digest.
  std::optional<engine::FileDigest> PackagedDigest() const;
  // Where the file is fetched from when installed: empty for the packaged assets, or a published catalog's
  // address.
  const std::string& SourceRoot() const { return _sourceRoot; }

  // An entry of a published catalog, whose file lies below `sourceRoot` and is the one of `digest`.
  static std::shared_ptr<AddonData> Published(std::string nameKey, std::string descriptionKey, std::string versions,
                                              std::shared_ptr<engine::Sprite> icon,
                                              std::vector<std::shared_ptr<engine::Sprite>> screenshots,
                                              std::string fileKey, const engine::FileDigest& digest,
                                              std::string sourceRoot);

  static void RegisterType(engine::TypeRegistry& registry);

 private:
  std::string _nameKey;
  std::string _descriptionKey;
  std::string _versions;
  std::shared_ptr<engine::Sprite> _icon;
  std::vector<std::shared_ptr<engine::Sprite>> _screenshots;
  std::string _fileKey;
  std::uint64_t _fileSize = 0;
  std::string _fileSha256;
  std::string _sourceRoot;
};

// The paths a FileLoader of `addon`'s file takes: `paths`, with its catalog's tree as the source when the add-on
// comes from a published catalog.
engine::ApplicationPaths PathsToInstall(const AddonData& addon, engine::ApplicationPaths paths);
