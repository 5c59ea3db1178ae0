#include "catalog/AddonData.h"

std::optional<engine::FileDigest> AddonData::PackagedDigest() const {
  if (_fileSha256.empty()) return std::nullopt;
  return engine::FileDigest{_fileSize, _fileSha256};
}
