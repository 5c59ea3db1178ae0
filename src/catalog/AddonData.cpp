/*
 * Builds catalog entries for published add-ons and answers where an entry's file comes from and
 * what it must match. Two empty strings carry meaning: no hash means no digest, and no source root
 * means the packaged assets.
 */
#include "catalog/AddonData.h"

std::optional<engine::FileDigest> AddonData::PackagedDigest() const {
  // The hash alone decides; a size without one is not reported.
  if (_fileSha256.empty()) return std::nullopt;
  return engine::FileDigest{_fileSize, _fileSha256};
}

std::shared_ptr<AddonData> AddonData::Published(std::string nameKey, std::string descriptionKey, std::string versions,
                                                std::shared_ptr<engine::Sprite> icon,
                                                std::vector<std::shared_ptr<engine::Sprite>> screenshots,
                                                std::string fileKey, const engine::FileDigest& digest,
                                                std::string sourceRoot) {
  auto addon = std::make_shared<AddonData>();
  addon->_nameKey = std::move(nameKey);
  addon->_descriptionKey = std::move(descriptionKey);
  addon->_versions = std::move(versions);
  addon->_icon = std::move(icon);
  addon->_screenshots = std::move(screenshots);
  addon->_fileKey = std::move(fileKey);
  addon->_fileSize = digest.size;
  addon->_fileSha256 = digest.sha256;
  addon->_sourceRoot = std::move(sourceRoot);
  return addon;
}

// `paths` is a copy, so the caller's stay unchanged. Only the source folder is swapped; the other
// paths are kept for published add-ons too.
engine::ApplicationPaths PathsToInstall(const AddonData& addon, engine::ApplicationPaths paths) {
  if (!addon.SourceRoot().empty()) paths.streamingAssetsPath = addon.SourceRoot();
  return paths;
}
