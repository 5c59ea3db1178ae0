#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/files/Sha256.h"

// A published catalog's index as its publisher signed it: the entries, with every file's size and SHA-256.
struct PublishedPicture {
  std::string path;
  engine::FileDigest digest;
};

struct PublishedAddon {
  std::string fileKey;
  engine::FileDigest file;
  std::string versions;
  // By the tables' locale codes ("en", "ru").
  std::map<std::string, std::string> names;
  std::map<std::string, std::string> descriptions;
  PublishedPicture icon;
  std::vector<PublishedPicture> screenshots;
};

struct PublishedIndex {
  std::string version;
  std::string date;
  std::vector<PublishedAddon> addons;
};

// The publisher's Ed25519 public key.
struct CatalogPublicKey {
  std::array<unsigned char, 32> bytes{};

  // From 64 hexadecimal digits; none for any other text.
  static std::optional<CatalogPublicKey> FromHex(std::string_view hex);
};

// The index in `signedBytes` (the signature, then the payload), or why it is refused.
std::variant<PublishedIndex, std::string> ReadPublishedIndex(std::string_view signedBytes, const CatalogPublicKey& key);

// Negative, zero or positive as catalog version `a` ("2027.2") is older than, the same as or newer than `b`.
int CompareCatalogVersions(std::string_view a, std::string_view b);
