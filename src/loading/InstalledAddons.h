#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/files/Sha256.h"
#include "loading/InstalledRecord.h"

namespace Scripts::FileLoaders {

// What the data folder holds under one key. A file that disagrees with the record (or, unrecorded, with the
// catalog's digest), or a record whose file is gone, is damaged: it counts as not installed and the next
// install replaces it.
enum class StoredState { NotStored, Stored, Damaged };

struct StoredCheck {
  StoredState state = StoredState::NotStored;
  // Why a damaged key is damaged, for people; empty otherwise.
  std::string why;
};

// The installed add-ons: the record in the data folder and the files it speaks of. A stored file is trusted
// while its size and stamp are those recorded; only a changed stamp, or a file stored before the record
// existed, has its digest computed, once, and the record then follows the file. A key no digest is known for,
// neither recorded nor in the catalog, is stored when a regular file is there. Main thread; the digests are
// computed on the calling thread.
class InstalledAddons {
 public:
  // `catalogVersion` goes into each entry stored from now on.
  InstalledAddons(std::filesystem::path dataFolder, std::string catalogVersion);

  // `catalogDigest` is the catalog's for the key, or none.
  StoredCheck Check(const std::string& key, const std::optional<engine::FileDigest>& catalogDigest);
  // Reads a recorded key's file whatever its stamp and checks it against the record: size, and the digest
  // when one is recorded. A key the record does not hold is not stored.
  StoredCheck Verify(const std::string& key);
  // Whether the key is recorded with a digest other than the catalog's.
  bool HasUpdate(const std::string& key, const std::optional<engine::FileDigest>& catalogDigest) const;
  // What a page shows of the key: installed (stored as it should be), and then whether the catalog has another
  // file for it.
  struct Shown {
    bool installed = false;
    bool update = false;
  };
  Shown ShownState(const std::string& key, const std::optional<engine::FileDigest>& catalogDigest);

  // After a store: records the file now at the key's path with `digest` (its size alone when no digest is
  // known). Why it could not, or none.
  std::optional<std::string> RecordStore(const std::string& key, const engine::FileDigest& digest);

  // Deletes the key's file durably (the folder flushed) and then its entry; why it could not, with the file
  // and entry kept, or none. A key with neither is removed already.
  std::optional<std::string> Remove(const std::string& key);

  const InstalledRecord& record() const { return _record; }
  // The stored path of a key, or none for a key that may not name a file of the data folder.
  std::optional<std::filesystem::path> PathOf(const std::string& key) const;

 private:
  struct Verdict {
    StoredFileFacts facts;
    StoredCheck check;
  };

  StoredCheck Damaged(const std::string& key, const StoredFileFacts& facts, std::string why);
  // Size, then digest, against `expected`, which `whose` ("the record", "the catalog") names in the reason.
  StoredCheck CheckAgainst(const std::string& key, const StoredFileFacts& facts, const std::filesystem::path& path,
                           const engine::FileDigest& expected, const InstalledEntry* entry, const char* whose);

  std::filesystem::path _dataFolder;
  std::string _catalogVersion;
  InstalledRecord _record;
  // Damaged files by key, with what they looked like, so an unchanged one is not digested at every look.
  std::map<std::string, Verdict> _damaged;
};

}  // namespace Scripts::FileLoaders
