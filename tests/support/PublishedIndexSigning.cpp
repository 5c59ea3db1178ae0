/*
 * Turns an index description into the JSON document and the signed bytes that a test can give to a
 * reader. A one-byte seed decides the key pair, and the signature covers exactly the text passed
 * in, so a caller serializes the document before signing it. No state is kept between calls.
 */
#include "support/PublishedIndexSigning.h"

#include <sodium.h>

#include <stdexcept>

TestCatalogKey MakeTestCatalogKey(unsigned char seed) {
  // A repeated call returns 1 once the library is up, so only a negative result counts as failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium does not start");
  std::array<unsigned char, crypto_sign_SEEDBYTES> seedBytes{};
  seedBytes.fill(seed);
  TestCatalogKey key;
  crypto_sign_seed_keypair(key.publicKey.bytes.data(), key.secretKey.data(), seedBytes.data());
  return key;
}

std::string SignIndex(std::string_view payload, const TestCatalogKey& key) {
  // Room for the 64-byte signature and the message behind it: a 10-byte payload gives 74 bytes.
  std::string signedBytes(crypto_sign_BYTES + payload.size(), '\0');
  unsigned long long length = 0;
  crypto_sign(reinterpret_cast<unsigned char*>(signedBytes.data()), &length,
              reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), key.secretKey.data());
  signedBytes.resize(length);
  return signedBytes;
}

namespace {

nlohmann::json PictureJson(const PublishedPicture& picture) {
  return {{"path", picture.path}, {"size", picture.digest.size}, {"sha256", picture.digest.sha256}};
}

}  // namespace

nlohmann::json PublishedIndexJson(const PublishedIndex& index) {
  nlohmann::json addons = nlohmann::json::array();
  for (const PublishedAddon& addon : index.addons) {
    nlohmann::json entry = {{"FileKey", addon.fileKey},
                            {"FileSize", addon.file.size},
                            {"FileSha256", addon.file.sha256},
                            {"Name", addon.names}};
    // Empty optional parts leave their key out altogether, so a test can produce an entry without
    // it.
    if (!addon.versions.empty()) entry["Versions"] = addon.versions;
    if (!addon.descriptions.empty()) entry["Description"] = addon.descriptions;
    if (addon.icon) entry["Icon"] = PictureJson(*addon.icon);
    if (!addon.screenshots.empty()) {
      entry["Screenshots"] = nlohmann::json::array();
      for (const PublishedPicture& screenshot : addon.screenshots)
        entry["Screenshots"].push_back(PictureJson(screenshot));
    }
    addons.push_back(std::move(entry));
  }
  return {
      {"format", kPublishedIndexFormat}, {"catalogVersion", index.version}, {"date", index.date}, {"addons", addons}};
}
