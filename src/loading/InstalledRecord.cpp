#include "loading/InstalledRecord.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/diagnostics/Log.h"
#include "engine/files/DurableReplace.h"
#include "engine/files/RegularFile.h"
#include "engine/runtime/DataFolderNames.h"

namespace Scripts::FileLoaders {

namespace {

using nlohmann::json;

// A few hundred bytes an add-on; far past that the file is not ours.
constexpr std::size_t kFileLimit = 16 * 1024 * 1024;

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

json ToJson(const InstalledEntry& entry) {
  return json{
      {"size", entry.digest.size},
      {"sha256", entry.digest.sha256},
      {"catalogVersion", entry.catalogVersion},
      {"installedAt", entry.installedAt},
      {"stamp",
       {{"changedNs", entry.stamp.changedNs}, {"modifiedNs", entry.stamp.modifiedNs}, {"inode", entry.stamp.inode}}}};
}

// Throws json errors for an entry of another shape, which the caller reports as a broken record.
InstalledEntry FromJson(const json& value) {
  InstalledEntry entry;
  entry.digest.size = value.at("size").get<std::uint64_t>();
  entry.digest.sha256 = value.at("sha256").get<std::string>();
  if (!entry.digest.sha256.empty() && !engine::IsSha256Hex(entry.digest.sha256))
    throw std::invalid_argument("a digest that is not 64 lowercase hexadecimal digits");
  entry.catalogVersion = value.at("catalogVersion").get<std::string>();
  entry.installedAt = value.at("installedAt").get<std::int64_t>();
  const json& stamp = value.at("stamp");
  entry.stamp.changedNs = stamp.at("changedNs").get<std::int64_t>();
  entry.stamp.modifiedNs = stamp.at("modifiedNs").get<std::int64_t>();
  entry.stamp.inode = stamp.at("inode").get<std::uint64_t>();
  return entry;
}

}  // namespace

std::optional<StoredFileFacts> FactsOfStoredFile(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return StoredFileFacts{static_cast<std::uint64_t>(status.st_size),
                         FileStamp{Nanoseconds(status.st_ctim), Nanoseconds(status.st_mtim), status.st_ino}};
}

InstalledRecord::InstalledRecord(std::filesystem::path file) : _file(std::move(file)) {
  std::string text;
  try {
    text = engine::ReadWholeFile(_file, kFileLimit);
  } catch (const engine::FileAccessError& error) {
    if (error.reason() != engine::FileAccessError::Reason::Missing)
      engine::Log::Error("Installed add-ons: the record '{}' {}; every stored file is checked again", _file.string(),
                         error.what());
    return;
  }
  try {
    const json parsed = engine::ParseContentJson(text, _file.string());
    for (const auto& [key, value] : parsed.at("addons").items()) _entries.emplace(key, FromJson(value));
  } catch (const std::exception& error) {
    _entries.clear();
    engine::Log::Error("Installed add-ons: the record '{}' cannot be read ({}); every stored file is checked again",
                       _file.string(), error.what());
  }
}

std::filesystem::path InstalledRecord::FileIn(const std::filesystem::path& dataFolder) {
  return dataFolder / engine::data_folder::kInstalledRecord;
}

const InstalledEntry* InstalledRecord::Find(const std::string& key) const {
  const auto found = _entries.find(key);
  return found == _entries.end() ? nullptr : &found->second;
}

std::optional<std::string> InstalledRecord::Put(const std::string& key, InstalledEntry entry) {
  _entries.insert_or_assign(key, std::move(entry));
  return Save();
}

std::optional<std::string> InstalledRecord::Erase(const std::string& key) {
  if (_entries.erase(key) == 0) return std::nullopt;
  return Save();
}

std::optional<std::string> InstalledRecord::Save() const {
  json addons = json::object();
  for (const auto& [key, entry] : _entries) addons[key] = ToJson(entry);
  std::optional<std::string> problem;
  try {
    problem = engine::ReplaceFileDurably(_file, json{{"addons", std::move(addons)}}.dump(1) + "\n");
  } catch (const json::exception& error) {
    problem = std::string("a key is not valid UTF-8: ") + error.what();
  }
  if (problem) engine::Log::Error("Installed add-ons: cannot save '{}': {}", _file.string(), *problem);
  return problem;
}

}  // namespace Scripts::FileLoaders
