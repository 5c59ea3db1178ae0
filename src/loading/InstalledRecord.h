#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/Sha256.h"

namespace Scripts::FileLoaders {

// When a stored file last changed, as the file system keeps it: a file rewritten, truncated, or replaced by
// another under the same name gets another stamp, while reading it leaves the stamp alone.
struct FileStamp {
  std::int64_t changedNs = 0;   // status change
  std::int64_t modifiedNs = 0;  // contents
  std::uint64_t inode = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The size and stamp of the regular file at `path`, links followed; none when it holds no regular file.
struct StoredFileFacts {
  std::uint64_t size = 0;
  FileStamp stamp;
};
std::optional<StoredFileFacts> FactsOfStoredFile(const std::filesystem::path& path);

// What the record says about one installed key.
struct InstalledEntry {
  // The size always; the digest when one was known at the store (the catalog's), empty otherwise.
  engine::FileDigest digest;
  // The content's catalog version of the run that stored it.
  std::string catalogVersion;
  // Seconds since the epoch.
  std::int64_t installedAt = 0;
  // The file's stamp when it was last found to agree with `digest`.
  FileStamp stamp;

  friend bool operator==(const InstalledEntry&, const InstalledEntry&) = default;
};

// The durable record of the installed add-on keys, one JSON file in the data folder written as preferences
// are: every change replaces the file atomically, so a write torn by a crash leaves the previous record. An
// unreadable record is logged and read as empty: every stored file is then checked again, once. Main thread.
class InstalledRecord {
 public:
  explicit InstalledRecord(std::filesystem::path file);

  static std::filesystem::path FileIn(const std::filesystem::path& dataFolder);

  const InstalledEntry* Find(const std::string& key) const;
  const std::map<std::string, InstalledEntry>& Entries() const { return _entries; }

  // Each saves at once; why it could not (logged as well), or none. A failed save keeps the change in memory
  // only, and the file as it was.
  std::optional<std::string> Put(const std::string& key, InstalledEntry entry);
  std::optional<std::string> Erase(const std::string& key);

 private:
  std::optional<std::string> Save() const;

  std::filesystem::path _file;
  std::map<std::string, InstalledEntry> _entries;
};

}  // namespace Scripts::FileLoaders
