#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

// The Ed25519 public key a published catalog's index is signed for: 32 bytes, written as 64 hexadecimal digits
// (the publisher's NAME.pub holds them and a line break).
struct CatalogPublicKey {
  std::array<unsigned char, 32> bytes{};

  friend bool operator==(const CatalogPublicKey&, const CatalogPublicKey&) = default;
};

// The key `hex` writes, in either case, or nothing when it is not exactly 64 hexadecimal digits.
std::optional<CatalogPublicKey> CatalogPublicKeyFromHex(std::string_view hex);

// Reads a .pub file: the 64 digits, then at most a line break. Throws engine::ContentError naming the file and
// saying what is wrong (unreadable, too long, not a key).
CatalogPublicKey ReadCatalogPublicKeyFile(const std::filesystem::path& file);
