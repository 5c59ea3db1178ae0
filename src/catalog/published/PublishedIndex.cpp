#include "catalog/published/PublishedIndex.h"

#include <sodium.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "loading/FileKeyPaths.h"

namespace {

PublishedPicture ReadPicture(const nlohmann::json& picture) {
  return {picture.at("path").get<std::string>(),
          {picture.at("size").get<std::uint64_t>(), picture.at("sha256").get<std::string>()}};
}

std::optional<std::string> WhyRefused(const PublishedAddon& addon) {
  if (const auto why = Scripts::FileLoaders::WhyFileKeyIsRefused(addon.fileKey)) return "FileKey " + *why;
  if (addon.file.size == 0 || !engine::IsSha256Hex(addon.file.sha256)) return "a bad file digest";
  if (!addon.names.contains("en")) return "no en name";
  return std::nullopt;
}

}  // namespace

std::optional<CatalogPublicKey> CatalogPublicKey::FromHex(std::string_view hex) {
  CatalogPublicKey key;
  if (hex.size() != key.bytes.size() * 2) return std::nullopt;
  for (std::size_t i = 0; i < key.bytes.size(); ++i) {
    const auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, key.bytes[i], 16);
    if (error != std::errc() || end != hex.data() + 2 * i + 2) return std::nullopt;
  }
  return key;
}

std::variant<PublishedIndex, std::string> ReadPublishedIndex(std::string_view signedBytes,
                                                             const CatalogPublicKey& key) {
  if (sodium_init() < 0) return std::string("the signature cannot be checked");
  if (signedBytes.size() < crypto_sign_BYTES) return std::string("too short to hold a signature");
  const auto* bytes = reinterpret_cast<const unsigned char*>(signedBytes.data());
  if (crypto_sign_verify_detached(bytes, bytes + crypto_sign_BYTES, signedBytes.size() - crypto_sign_BYTES,
                                  key.bytes.data()) != 0)
    return std::string("a bad signature");
  try {
    const auto payload = nlohmann::json::parse(signedBytes.substr(crypto_sign_BYTES));
    PublishedIndex index{payload.at("catalogVersion").get<std::string>(), payload.at("date").get<std::string>(), {}};
    for (const auto& entry : payload.at("addons")) {
      PublishedAddon addon{entry.at("FileKey").get<std::string>(),
                           {entry.at("FileSize").get<std::uint64_t>(), entry.at("FileSha256").get<std::string>()},
                           entry.value("Versions", std::string()),
                           entry.at("Name").get<std::map<std::string, std::string>>(),
                           entry.value("Description", std::map<std::string, std::string>()),
                           ReadPicture(entry.at("Icon")),
                           {}};
      for (const auto& screenshot : entry.value("Screenshots", nlohmann::json::array()))
        addon.screenshots.push_back(ReadPicture(screenshot));
      if (const auto why = WhyRefused(addon)) return "entry " + addon.fileKey + ": " + *why;
      index.addons.push_back(std::move(addon));
    }
    return index;
  } catch (const nlohmann::json::exception& error) {
    return std::string("malformed: ") + error.what();
  }
}

int CompareCatalogVersions(std::string_view a, std::string_view b) {
  while (!a.empty() || !b.empty()) {
    unsigned long partA = 0;
    unsigned long partB = 0;
    const auto endA = std::from_chars(a.data(), a.data() + a.size(), partA).ptr;
    const auto endB = std::from_chars(b.data(), b.data() + b.size(), partB).ptr;
    if (partA != partB) return partA < partB ? -1 : 1;
    if (endA == a.data() && endB == b.data()) return a.compare(b);
    a.remove_prefix(static_cast<std::size_t>(endA - a.data()));
    b.remove_prefix(static_cast<std::size_t>(endB - b.data()));
    if (!a.empty() && a.front() == '.') a.remove_prefix(1);
    if (!b.empty() && b.front() == '.') b.remove_prefix(1);
  }
  return 0;
}
