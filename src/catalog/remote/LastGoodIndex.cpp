/*
 * Stores the last taken index as two files: the signed bytes, and a JSON record of their address,
 * validators and SHA-256. The digest ties the two together, so Read hands out the address and
 * validators only when the record describes the bytes beside it. The signature is not checked
 * here; that is left to the caller.
 */
#include "catalog/remote/LastGoodIndex.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/files/DurableReplace.h"
#include "engine/files/Sha256.h"
#include "engine/runtime/DataFolderNames.h"

namespace {

constexpr const char* kIndexFile = "index.signed";
constexpr const char* kValidatorsFile = "index.validators.json";

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string DigestOf(std::string_view bytes) {
  engine::Sha256 hash;
  hash.Update(bytes);
  return hash.FinishHex();
}

}  // namespace

LastGoodIndex::LastGoodIndex(const std::filesystem::path& dataFolder)
    : _folder(dataFolder / engine::data_folder::kPublishedCatalogFolder) {}

std::optional<LastGoodIndex::Kept> LastGoodIndex::Read() const {
  auto bytes = ReadWhole(_folder / kIndexFile);
  if (!bytes) return std::nullopt;
  Kept kept{std::move(*bytes), {}, {}};
  const auto record = ReadWhole(_folder / kValidatorsFile);
  if (!record) return kept;
  try {
    const auto json = nlohmann::json::parse(*record);
    // If a crash left new index B beside the record of old index A, the digests differ and B is
    // returned with an empty address and no validators, so the next request for it is
    // unconditional.
    if (json.at("indexSha256").get<std::string>() != DigestOf(kept.signedBytes)) return kept;
    kept.url = json.at("url").get<std::string>();
    kept.validators = {json.at("etag").get<std::string>(), json.at("lastModified").get<std::string>()};
  } catch (const nlohmann::json::exception&) {
    // The address may already be set when a later field turns out missing or of the wrong type;
    // clearing it leaves the record's values out altogether.
    kept.url.clear();
  }
  return kept;
}

std::optional<std::string> LastGoodIndex::Keep(std::string_view signedBytes, const std::string& url,
                                               const engine::HttpValidators& validators) const {
  // The index goes first. If this write fails, the record is untouched and still matches the old
  // index.
  if (auto failed = engine::ReplaceFileDurably(_folder / kIndexFile, signedBytes)) return failed;
  const nlohmann::json record = {{"url", url},
                                 {"etag", validators.etag},
                                 {"lastModified", validators.lastModified},
                                 {"indexSha256", DigestOf(signedBytes)}};
  return engine::ReplaceFileDurably(_folder / kValidatorsFile, record.dump(2) + "\n");
}
