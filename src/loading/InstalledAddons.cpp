#include "loading/InstalledAddons.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>
#include <utility>

#include "engine/files/RegularFile.h"
#include "loading/FileKeyPaths.h"
#include "loading/StoredFiles.h"

namespace Scripts::FileLoaders {

namespace {

std::int64_t SecondsSinceEpoch() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

InstalledAddons::InstalledAddons(std::filesystem::path dataFolder, std::string catalogVersion)
    : _dataFolder(std::move(dataFolder)),
      _catalogVersion(std::move(catalogVersion)),
      _record(InstalledRecord::FileIn(_dataFolder)) {}

std::optional<std::filesystem::path> InstalledAddons::PathOf(const std::string& key) const {
  try {
    return JoinFileKey(_dataFolder, key);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

StoredCheck InstalledAddons::Check(const std::string& key, const std::optional<engine::FileDigest>& catalogDigest) {
  const auto path = PathOf(key);
  if (!path) return {};
  const InstalledEntry* entry = _record.Find(key);
  const auto facts = FactsOfStoredFile(*path);
  if (!facts) return entry ? StoredCheck{StoredState::Damaged, "the file is missing"} : StoredCheck{};
  if (const auto known = _damaged.find(key);
      known != _damaged.end() && known->second.facts.size == facts->size && known->second.facts.stamp == facts->stamp)
    return known->second.check;
  if (entry != nullptr) {
    if (facts->size != entry->digest.size)
      return Damaged(key, *facts, fmt::format("it has {} bytes, the record {}", facts->size, entry->digest.size));
    // Stored when no digest was known: once the catalog names one, the file meets it once.
    if (entry->digest.sha256.empty() && catalogDigest)
      return CheckAgainst(key, *facts, *path, *catalogDigest, entry, "the catalog");
    if (facts->stamp == entry->stamp) return {StoredState::Stored, {}};
    if (!entry->digest.sha256.empty()) return CheckAgainst(key, *facts, *path, entry->digest, entry, "the record");
    // Nothing to check it against: the file is taken as it is, and its new stamp recorded.
    InstalledEntry restamped = *entry;
    restamped.stamp = facts->stamp;
    _record.Put(key, std::move(restamped));
    return {StoredState::Stored, {}};
  }
  if (!catalogDigest) return {StoredState::Stored, {}};
  return CheckAgainst(key, *facts, *path, *catalogDigest, nullptr, "the catalog");
}

StoredCheck InstalledAddons::CheckAgainst(const std::string& key, const StoredFileFacts& facts,
                                          const std::filesystem::path& path, const engine::FileDigest& expected,
                                          const InstalledEntry* entry, const char* whose) {
  if (facts.size != expected.size)
    return Damaged(key, facts, fmt::format("it has {} bytes, {} {}", facts.size, whose, expected.size));
  try {
    if (engine::DigestOfFile(path) != expected)
      return Damaged(key, facts, fmt::format("its digest is not {}'s", whose));
  } catch (const engine::FileAccessError& error) {
    return Damaged(key, facts, fmt::format("it cannot be read: {}", error.what()));
  }
  InstalledEntry agreed = entry != nullptr ? *entry : InstalledEntry{{}, _catalogVersion, SecondsSinceEpoch(), {}};
  agreed.digest = expected;
  agreed.stamp = facts.stamp;
  _record.Put(key, std::move(agreed));
  return {StoredState::Stored, {}};
}

StoredCheck InstalledAddons::Damaged(const std::string& key, const StoredFileFacts& facts, std::string why) {
  StoredCheck check{StoredState::Damaged, std::move(why)};
  _damaged.insert_or_assign(key, Verdict{facts, check});
  return check;
}

StoredCheck InstalledAddons::Verify(const std::string& key) {
  const InstalledEntry* entry = _record.Find(key);
  const auto path = PathOf(key);
  if (entry == nullptr || !path) return {};
  const auto facts = FactsOfStoredFile(*path);
  if (!facts) return {StoredState::Damaged, "the file is missing"};
  if (entry->digest.sha256.empty() && facts->size == entry->digest.size) return {StoredState::Stored, {}};
  return CheckAgainst(key, *facts, *path, entry->digest, entry, "the record");
}

bool InstalledAddons::HasUpdate(const std::string& key, const std::optional<engine::FileDigest>& catalogDigest) const {
  const InstalledEntry* entry = _record.Find(key);
  return entry != nullptr && catalogDigest && !entry->digest.sha256.empty() && entry->digest != *catalogDigest;
}

InstalledAddons::Shown InstalledAddons::ShownState(const std::string& key,
                                                   const std::optional<engine::FileDigest>& catalogDigest) {
  const bool installed = Check(key, catalogDigest).state == StoredState::Stored;
  return {installed, installed && HasUpdate(key, catalogDigest)};
}

std::optional<std::string> InstalledAddons::RecordStore(const std::string& key, const engine::FileDigest& digest) {
  const auto path = PathOf(key);
  const auto facts = path ? FactsOfStoredFile(*path) : std::nullopt;
  if (!facts) return "the stored file is not there";
  _damaged.erase(key);
  engine::FileDigest recorded = digest;
  if (recorded.sha256.empty()) recorded.size = facts->size;
  return _record.Put(key, InstalledEntry{std::move(recorded), _catalogVersion, SecondsSinceEpoch(), facts->stamp});
}

std::optional<std::string> InstalledAddons::Remove(const std::string& key) {
  const auto path = PathOf(key);
  if (!path) return "the key names no file of the data folder";
  try {
    if (InspectStoredPath(*path) != StoredPathContent::Nothing) RemoveFileDurably(*path);
  } catch (const std::exception& error) {
    return error.what();
  }
  _damaged.erase(key);
  return _record.Erase(key);
}

}  // namespace Scripts::FileLoaders
