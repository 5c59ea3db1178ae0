#include "catalog/published/CatalogPublicKey.h"

#include <string>

#include "engine/content/ContentError.h"
#include "engine/files/RegularFile.h"

namespace {

// The digits, a line break (either kind) and a little slack: what a .pub file may hold at most.
constexpr std::size_t kPublicKeyFileLimit = 128;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<CatalogPublicKey> CatalogPublicKeyFromHex(std::string_view hex) {
  CatalogPublicKey key;
  if (hex.size() != key.bytes.size() * 2) return std::nullopt;
  for (std::size_t i = 0; i < key.bytes.size(); ++i) {
    const int high = HexValue(hex[2 * i]);
    const int low = HexValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key.bytes[i] = static_cast<unsigned char>(high * 16 + low);
  }
  return key;
}

CatalogPublicKey ReadCatalogPublicKeyFile(const std::filesystem::path& file) {
  std::string text;
  try {
    text = engine::ReadWholeFile(file, kPublicKeyFileLimit);
  } catch (const engine::FileAccessError& error) {
    throw engine::ContentError(file.string(), "", error.what());
  }
  std::string_view digits = text;
  if (digits.ends_with('\n')) digits.remove_suffix(1);
  if (digits.ends_with('\r')) digits.remove_suffix(1);
  const auto key = CatalogPublicKeyFromHex(digits);
  if (!key) throw engine::ContentError(file.string(), "", "expected a public key: 64 hexadecimal digits");
  return *key;
}
