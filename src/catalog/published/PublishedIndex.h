#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/published/CatalogPublicKey.h"
#include "engine/files/Sha256.h"

// A published catalog is a static tree: `index.signed`, the pictures and each add-on's file below its file key.
// The index is libsodium's combined form, a 64-byte Ed25519 signature followed by the signed payload, UTF-8 JSON:
//   {"format": 1, "catalogVersion": "2027.2", "date": "2027-01-02", "addons": [
//     {"FileKey": "addons/x.zip", "FileSize": 123, "FileSha256": "<64 hex>", "Versions": "3.4.x",
//      "Name": {"en": "...", "ru": "..."}, "Description": {"en": "..."},
//      "Icon": {"path": "pictures/x/icon.png", "size": 45, "sha256": "<64 hex>"},
//      "Screenshots": [{"path": ..., "size": ..., "sha256": ...}, ...]}, ...]}
// Texts are keyed by the localization tables' locale codes. Fields the reader does not know are ignored, so a
// newer publisher may add some; nothing in an index reaches anything but the catalog's entries.

// The index's name in its tree, and in what a refused index is told by.
inline constexpr std::string_view kPublishedIndexName = "index.signed";
inline constexpr int kPublishedIndexFormat = 1;

// Bounds of what an index may hold: far above any real catalog (ten thousand entries take about 5 MiB), and low
// enough that a hostile index is refused before it takes much memory or time.
inline constexpr std::size_t kPublishedIndexLimit = 32 * 1024 * 1024;  // bytes of index.signed, signature included
inline constexpr std::size_t kPublishedAddonLimit = 50'000;
inline constexpr std::size_t kPublishedScreenshotLimit = 32;                      // of one entry
inline constexpr std::size_t kPublishedLocaleLimit = 64;                          // texts of one name or description
inline constexpr std::uint64_t kPublishedFileLimit = std::uint64_t{4} << 30;      // an add-on's file
inline constexpr std::uint64_t kPublishedPictureLimit = std::uint64_t{16} << 20;  // one picture's file

// The locale every entry names itself in, the fallback table's (English).
inline constexpr std::string_view kPublishedRequiredLocale = "en";

// A picture of the tree: its path below the tree's root (a .png) and what its bytes must be.
struct PublishedPicture {
  std::string path;
  engine::FileDigest digest;

  friend bool operator==(const PublishedPicture&, const PublishedPicture&) = default;
};

// One entry, as a catalog entry has it, its texts given in each language instead of by table keys.
struct PublishedAddon {
  std::string fileKey;                              // below the tree's root, and below the data folder once stored
  engine::FileDigest file;                          // what the add-on's file must be
  std::string versions;                             // as authored, line breaks included; empty for none
  std::map<std::string, std::string> names;         // by locale; always holds kPublishedRequiredLocale
  std::map<std::string, std::string> descriptions;  // by locale; may be empty
  std::optional<PublishedPicture> icon;
  std::vector<PublishedPicture> screenshots;  // in display order

  friend bool operator==(const PublishedAddon&, const PublishedAddon&) = default;
};

struct PublishedIndex {
  std::string version;                 // the catalog's version, IsCatalogVersion (CatalogVersion.h)
  std::string date;                    // when it was published, YYYY-MM-DD
  std::vector<PublishedAddon> addons;  // in display order

  friend bool operator==(const PublishedIndex&, const PublishedIndex&) = default;
};

// What reading an index gave: the index, or why it was refused.
struct PublishedIndexReading {
  std::optional<PublishedIndex> index;
  // One printable line when there is no index: "index.signed: at <place>: <why>", the place a JSON pointer
  // into the payload ("/addons/3/FileKey") or "/" for the whole file.
  std::string whyRefused;
};

// Reads index.signed's bytes, checking its signature for `key` before any byte of the payload is parsed.
// Refused: a file over kPublishedIndexLimit or shorter than a signature, a signature that is not `key`'s,
// malformed JSON, another format, and any entry that breaks a rule: its file key or a picture's path refused by
// WhyFileKeyIsRefused (a picture's ending in .png too), a size of zero or over its bound, a digest not of
// IsSha256Hex's form, an empty name, a text that holds a control character (a line feed is allowed in descriptions
// and versions) or is longer than kLongestLaidOutText, no name in kPublishedRequiredLocale, a file key given to
// two entries, or one path given two digests. Any thread; keeps no state.
PublishedIndexReading ReadPublishedIndex(std::string_view signedBytes, const CatalogPublicKey& key);
