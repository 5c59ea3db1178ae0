// A published index's payload in, signed here with a key of the fuzzer's own so that the reader gets past the
// signature to the parser and the entry checks. The reader must never crash, hang or throw; it gives either an
// index every entry of which keeps the rules, or one printable line saying why not. The same bytes with one bit
// of their signature changed are always refused.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "catalog/published/CatalogVersion.h"
#include "catalog/published/PublishedIndex.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/ui/TextLayout.h"
#include "loading/FileKeyPaths.h"

namespace {

struct FuzzKey {
  CatalogPublicKey publicKey;
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];

  FuzzKey() {
    if (sodium_init() < 0) __builtin_trap();
    unsigned char seed[crypto_sign_SEEDBYTES] = {};
    crypto_sign_seed_keypair(publicKey.bytes.data(), secretKey, seed);
  }
};

void CheckPath(const std::string& path, std::uint64_t size, std::uint64_t limit, std::string_view digest) {
  if (Scripts::FileLoaders::WhyFileKeyIsRefused(path)) __builtin_trap();
  if (size == 0 || size > limit || !engine::IsSha256Hex(digest)) __builtin_trap();
}

void CheckTexts(const std::map<std::string, std::string>& texts, bool lineBreaks) {
  for (const auto& [locale, text] : texts) {
    if (locale.empty() || text.size() > engine::kLongestLaidOutText) __builtin_trap();
    std::string withoutLineBreaks = text;
    if (lineBreaks) std::erase(withoutLineBreaks, '\n');
    if (engine::HoldsControlCharacter(withoutLineBreaks) || engine::HoldsControlCharacter(locale)) __builtin_trap();
  }
}

void CheckIndex(const PublishedIndex& index) {
  if (!IsCatalogVersion(index.version) || index.addons.size() > kPublishedAddonLimit) __builtin_trap();
  std::set<std::string> fileKeys;
  for (const PublishedAddon& addon : index.addons) {
    CheckPath(addon.fileKey, addon.file.size, kPublishedFileLimit, addon.file.sha256);
    if (!fileKeys.insert(addon.fileKey).second) __builtin_trap();
    if (!addon.names.contains(std::string(kPublishedRequiredLocale))) __builtin_trap();
    for (const auto& [locale, name] : addon.names)
      if (name.empty()) __builtin_trap();
    CheckTexts(addon.names, false);
    CheckTexts(addon.descriptions, true);
    CheckTexts({{"versions", addon.versions}}, true);
    auto pictures = addon.screenshots;
    if (pictures.size() > kPublishedScreenshotLimit) __builtin_trap();
    if (addon.icon) pictures.push_back(*addon.icon);
    for (const PublishedPicture& picture : pictures) {
      CheckPath(picture.path, picture.digest.size, kPublishedPictureLimit, picture.digest.sha256);
      if (!picture.path.ends_with(".png")) __builtin_trap();
    }
  }
}

void CheckRefusal(const PublishedIndexReading& reading) {
  if (reading.index || !reading.whyRefused.starts_with("index.signed: at ") ||
      engine::HoldsControlCharacter(reading.whyRefused))
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzKey key;
  if (size > kPublishedIndexLimit - crypto_sign_BYTES) return -1;
  std::string signedBytes(crypto_sign_BYTES, '\0');
  signedBytes.append(reinterpret_cast<const char*>(data), size);
  crypto_sign_detached(reinterpret_cast<unsigned char*>(signedBytes.data()), nullptr, data, size, key.secretKey);

  const PublishedIndexReading reading = ReadPublishedIndex(signedBytes, key.publicKey);
  if (reading.index) {
    if (!reading.whyRefused.empty()) __builtin_trap();
    CheckIndex(*reading.index);
  } else {
    CheckRefusal(reading);
  }
  signedBytes[size % crypto_sign_BYTES] ^= 0x10;
  CheckRefusal(ReadPublishedIndex(signedBytes, key.publicKey));
  return 0;
}
