// Every entry of the shipped catalog names the size and digest of the packaged file the build made for it, so
// an install of any of them stores it. When this fails after a change to the catalog, its pictures or the
// packaging, record them again: python3 tools/make_packages.py --record-digests
// build/default/share/addon-catalog/packaged
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "catalog/AddonDataList.h"
#include "engine/files/Sha256.h"
#include "support/TestWorld.h"

namespace {

TEST(ShippedCatalogDigest, IsThatOfTheBuildsPackagedFileForEveryEntry) {
  TestWorld world{ADDON_SOURCE_CONTENT_DIR};
  const auto catalog =
      std::static_pointer_cast<AddonDataList>(world.content().GetAssetObject("catalog/Catalog", typeid(AddonDataList)));
  // Where the build puts the packaged files: share/addon-catalog/packaged beside this binary's folder.
  const auto packaged =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/addon-catalog/packaged";
  ASSERT_FALSE(catalog->Addons().empty());
  for (const auto& addon : catalog->Addons()) {
    const auto recorded = addon->PackagedDigest();
    ASSERT_TRUE(recorded.has_value()) << addon->FileKey() << " names no digest";
    EXPECT_EQ(*recorded, engine::DigestOfFile(packaged / addon->FileKey())) << addon->FileKey();
  }
}

}  // namespace
