/*
 * Makes a small published catalog on disk for tests: add-on files, an icon for each, and an index
 * signed with the publisher's key. IndexPayload and WritePublishedTree both take paths and bytes
 * from IconPath and IconBytes, which is what keeps the digests in the index equal to those of the
 * files. A test passes the publisher's public key to whatever checks the result.
 */
#include "support/PublishedTree.h"

#include <fmt/format.h>
#include <sodium.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/files/Sha256.h"

namespace catalog_test {

namespace {

std::string DigestOf(const std::string& bytes) {
  engine::Sha256 hash;
  hash.Update(bytes);
  return hash.FinishHex();
}

// Slashes and dots become underscores, so each icon folder sits directly below pictures/:
// "a/b.zip" gives "pictures/a_b_zip/icon.png". Keys in one tree must differ in more than these
// characters, or their icons share a path.
std::string IconPath(const std::string& fileKey) {
  std::string stem = fileKey;
  for (char& c : stem)
    if (c == '/' || c == '.') c = '_';
  return "pictures/" + stem + "/icon.png";
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  // The explicit flush brings a failed open or write to light here; the stream's destructor would
  // drop the error silently.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

TestPublisher::TestPublisher(unsigned char seed) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  unsigned char seedBytes[crypto_sign_SEEDBYTES];
  for (unsigned char& byte : seedBytes) byte = seed;
  crypto_sign_seed_keypair(_public, _secret, seedBytes);
}

CatalogPublicKey TestPublisher::PublicKey() const {
  CatalogPublicKey key;
  std::copy(std::begin(_public), std::end(_public), key.bytes.begin());
  return key;
}

std::string TestPublisher::PublicKeyHex() const {
  std::string hex;
  // Two digits per byte keep leading zeros, so 10 becomes "0a" and the length stays fixed.
  for (unsigned char byte : _public) hex += fmt::format("{:02x}", byte);
  return hex;
}

std::string TestPublisher::Sign(const std::string& payload) const {
  std::string signedBytes(crypto_sign_BYTES + payload.size(), '\0');
  unsigned long long length = 0;
  crypto_sign(reinterpret_cast<unsigned char*>(signedBytes.data()), &length,
              reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), _secret);
  signedBytes.resize(length);
  return signedBytes;
}

// Only the first four bytes resemble a PNG, so this does not decode as a picture. The key in the
// text gives different add-ons different icon digests.
std::string IconBytes(const std::string& fileKey) { return "\x89PNG icon of " + fileKey; }

std::string IndexPayload(const std::string& version, const std::vector<TreeAddon>& addons) {
  nlohmann::json entries = nlohmann::json::array();
  for (const TreeAddon& addon : addons) {
    const std::string icon = IconBytes(addon.fileKey);
    entries.push_back({{"FileKey", addon.fileKey},
                       {"FileSize", addon.contents.size()},
                       {"FileSha256", DigestOf(addon.contents)},
                       {"Versions", "1.0"},
                       {"Name", {{"en", addon.name}, {"ru", addon.name + " (ru)"}}},
                       {"Description", {{"en", "About " + addon.name}}},
                       {"Icon", {{"path", IconPath(addon.fileKey)}, {"size", icon.size()}, {"sha256", DigestOf(icon)}}},
                       {"Screenshots", nlohmann::json::array()}});
  }
  const nlohmann::json index = {
      {"format", 1}, {"catalogVersion", version}, {"date", "2027-01-02"}, {"addons", entries}};
  return index.dump();
}

void WritePublishedTree(const std::filesystem::path& root, const TestPublisher& publisher, const std::string& version,
                        const std::vector<TreeAddon>& addons) {
  for (const TreeAddon& addon : addons) {
    Write(root / addon.fileKey, addon.contents);
    Write(root / IconPath(addon.fileKey), IconBytes(addon.fileKey));
  }
  // By now every file the index names has been written; a failure above throws before this tree's
  // index is written.
  Write(root / "index.signed", publisher.Sign(IndexPayload(version, addons)));
}

}  // namespace catalog_test
