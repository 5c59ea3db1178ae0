#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "catalog/published/PublishedIndex.h"

// Signing as a publisher does, for tests that need an index the reader takes (or one signed with another key).
struct TestCatalogKey {
  CatalogPublicKey publicKey;
  std::array<unsigned char, 64> secretKey{};
};

// The same key for the same `seed`, another for another.
TestCatalogKey MakeTestCatalogKey(unsigned char seed);

// index.signed's bytes for `payload`: its signature, then the payload.
std::string SignIndex(std::string_view payload, const TestCatalogKey& key);

// The payload document a publisher writes for `index`.
nlohmann::json PublishedIndexJson(const PublishedIndex& index);
