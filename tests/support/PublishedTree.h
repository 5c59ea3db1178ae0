#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/published/PublishedIndex.h"

namespace catalog_test {

// An Ed25519 key pair made from a fixed seed, so a test's publisher is the same on every run.
class TestPublisher {
 public:
  explicit TestPublisher(unsigned char seed = 1);
  CatalogPublicKey PublicKey() const;
  // The public key as a .pub file holds it: 64 hex digits.
  std::string PublicKeyHex() const;
  // The signature, then `payload`.
  std::string Sign(const std::string& payload) const;

 private:
  unsigned char _public[32];
  unsigned char _secret[64];
};

// One add-on of a published tree: its file's contents, and its English name.
struct TreeAddon {
  std::string fileKey;
  std::string contents;
  std::string name;
};

// The index payload for `addons` at `version`, with each file's digest and an icon picture each.
std::string IndexPayload(const std::string& version, const std::vector<TreeAddon>& addons);

// Writes a published tree below `root`: each add-on's file at its key, its icon below pictures/, and the
// signed index last.
void WritePublishedTree(const std::filesystem::path& root, const TestPublisher& publisher, const std::string& version,
                        const std::vector<TreeAddon>& addons);

// The bytes of the icon picture of `fileKey` in a tree that WritePublishedTree wrote.
std::string IconBytes(const std::string& fileKey);

}  // namespace catalog_test
