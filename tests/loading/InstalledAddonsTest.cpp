/*
 * Checks that the record of installed add-ons and the files in the data folder stay in agreement.
 * A test packages random bytes, installs them through a FileLoader that is handed the world's
 * installed add-ons, then changes the stored file or the catalog's digest and asks what the record
 * makes of it. Where the record's content matters, it is read again from disk through a new
 * InstalledRecord, so that only what was really written counts. The last test works on the record
 * alone and kills a process in the middle of a write.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/files/Sha256.h"
#include "loading/FileLoader.h"
#include "loading/InstalledAddons.h"
#include "loading/InstalledRecord.h"
#include "support/LoadingTestSupport.h"

namespace {

using Assets::Assets::Scripts::Core::FileLoaders::FileLoader;
using loading_test::LoadingWorld;
using loading_test::SameContents;
using loading_test::WriteRandomFile;
using Scripts::FileLoaders::FactsOfStoredFile;
using Scripts::FileLoaders::InstalledEntry;
using Scripts::FileLoaders::InstalledRecord;
using Scripts::FileLoaders::LoadResult;
using Scripts::FileLoaders::StoredState;

// The key has a folder part, so storing it also needs the parent folder to be made. The same key
// names the file below both the assets folder and the data folder.
constexpr const char* kKey = "addons/lava.zip";
constexpr std::size_t kSize = 64 * 1024;

// Reads the file as it is, without newline translation. A file that cannot be opened gives an
// empty string, not an error.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the parent folders first, because an ofstream does not. The stream is a temporary that
// closes at the end of its statement, so the bytes are written out when this returns.
void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// gtest builds a new fixture for each test, so each one starts with a LoadingWorld of its own and
// no install carries over to the next.
class InstalledAddonsTest : public ::testing::Test {
 protected:
  // The packaged file of kKey, and the digest a catalog entry names for it.
  engine::FileDigest Package(std::uint32_t seed = 7) {
    // A second call overwrites the packaged file under the same key; another seed stands for a new
    // release of the add-on.
    WriteRandomFile(world.assetsDir() / kKey, kSize, seed);
    return engine::DigestOfFile(world.assetsDir() / kKey);
  }
  // Each install uses a new loader, as a new run would, and passes the installed add-ons so that
  // the store is recorded. A nullopt digest stands for a catalog entry that names none.
  LoadResult Install(const std::optional<engine::FileDigest>& catalogDigest) {
    const auto loader = std::make_shared<FileLoader>(kKey, catalogDigest, world.engine().paths(),
                                                     world.engine().offThreadWork(), &world.installed());
    return world.Run(loader->Load({}));
  }
  std::filesystem::path Stored() const { return world.dataDir() / kKey; }

  LoadingWorld world;
};

// What happens to a stored file between two runs, and what the next look at it finds.
struct DamageRow {
  const char* name;
  std::function<void(const std::filesystem::path& stored, const std::filesystem::path& dataDir)> damage;
  bool catalogNamesDigest;
  StoredState found;
};

void PrintTo(const DamageRow& row, std::ostream* stream) { *stream << row.name; }

class StoredFileDamageTable : public InstalledAddonsTest, public ::testing::WithParamInterface<DamageRow> {};

TEST_P(StoredFileDamageTable, IsFoundAsTheRecordSaysAndTheNextInstallLeavesThePackagedBytes) {
  const DamageRow& row = GetParam();
  const auto digest = Package();
  const auto catalogDigest = row.catalogNamesDigest ? std::optional(digest) : std::nullopt;
  ASSERT_EQ(Install(catalogDigest), LoadResult::Success);
  // Shows that the install alone counts as Stored, so whatever the second look finds comes from
  // the damage.
  ASSERT_EQ(world.installed().Check(kKey, catalogDigest).state, StoredState::Stored);

  row.damage(Stored(), world.dataDir());
  const auto check = world.installed().Check(kKey, catalogDigest);
  EXPECT_EQ(check.state, row.found) << check.why;
  // The reason is filled in for Damaged and for no other state.
  EXPECT_EQ(check.why.empty(), row.found != StoredState::Damaged);

  EXPECT_EQ(Install(catalogDigest), LoadResult::Success);
  // Only a file found damaged has to be replaced. One that was changed with no digest known counts
  // as Stored and keeps its changed bytes, so comparing it with the package would fail.
  if (row.found == StoredState::Damaged) {
    EXPECT_TRUE(SameContents(world.assetsDir() / kKey, Stored()));
  }
  // Whatever was done to the file, after the second install it is in good standing again.
  EXPECT_EQ(world.installed().Check(kKey, catalogDigest).state, StoredState::Stored);
}

// Cuts the file from 65536 to 32768 bytes, which its size alone gives away.
void Truncate(const std::filesystem::path& stored, const std::filesystem::path&) {
  std::filesystem::resize_file(stored, kSize / 2);
}
// Adds 8 bytes at the end, 65544 in all, and leaves the packaged bytes before them as they were.
void Grow(const std::filesystem::path& stored, const std::filesystem::path&) {
  std::ofstream(stored, std::ios::binary | std::ios::app) << "appended";
}
// Opening for both reading and writing keeps the content, where writing alone would empty the
// file. The size stays at 65536, so only the digest can tell.
void ChangeInPlace(const std::filesystem::path& stored, const std::filesystem::path&) {
  std::fstream file(stored, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(kSize / 2);
  // XOR with a value other than zero changes any byte: 0x00 becomes 0x5a and 0x5a becomes 0x00.
  // Writing a fixed byte could by chance leave the file as it was.
  file.put('\x5a' ^ static_cast<char>(Bytes(stored)[kSize / 2]));
}
// Another add-on's file of the same size moved over this one's name.
void ReplaceByAnotherAddon(const std::filesystem::path& stored, const std::filesystem::path& dataDir) {
  // Written inside the data folder so that the rename stays on one file system, where it replaces
  // the file of that name in one step.
  WriteRandomFile(dataDir / "other.zip", kSize, 99);
  std::filesystem::rename(dataDir / "other.zip", stored);
}
// The bytes must be read before the removal. The result is a new file with the old content, which
// shows that a file made anew is not damaged for that alone.
void RewriteWithTheSameBytes(const std::filesystem::path& stored, const std::filesystem::path&) {
  const std::string bytes = Bytes(stored);
  std::filesystem::remove(stored);
  Write(stored, bytes);
}

// A wrong size is found with or without a digest from the catalog, a change that keeps the size
// only with one. A file removed behind the record's back is Damaged, not NotStored, because its
// entry is still there.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredFileDamageTable,
    ::testing::Values(DamageRow{"Truncated", Truncate, true, StoredState::Damaged},
                      DamageRow{"TruncatedWithNoDigestKnown", Truncate, false, StoredState::Damaged},
                      DamageRow{"Grown", Grow, true, StoredState::Damaged},
                      DamageRow{"ChangedInPlace", ChangeInPlace, true, StoredState::Damaged},
                      DamageRow{"ReplacedByAnotherAddon", ReplaceByAnotherAddon, true, StoredState::Damaged},
                      // Nothing to check the bytes against: the file is taken as it is.
                      DamageRow{"ChangedInPlaceWithNoDigestKnown", ChangeInPlace, false, StoredState::Stored},
                      DamageRow{"RewrittenWithTheSameBytes", RewriteWithTheSameBytes, true, StoredState::Stored},
                      DamageRow{"Removed", [](const auto& stored, const auto&) { std::filesystem::remove(stored); },
                                true, StoredState::Damaged}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A data folder an earlier version filled, before any record: its file meets the catalog's digest once.
enum class Recorded { No, WithoutDigest, WithTheCatalogsDigest };

// A stored file that no install of this test put there, the record's state before the look, and
// what both the look and the record must say afterwards.
struct UnrecordedRow {
  const char* name;
  bool fileMatchesCatalog;
  bool catalogNamesDigest;
  // Recorded by a store that knew no digest (the catalog named none then).
  bool recordedWithoutDigest;
  StoredState found;
  Recorded recorded;
};

void PrintTo(const UnrecordedRow& row, std::ostream* stream) { *stream << row.name; }

class UnrecordedFileTable : public InstalledAddonsTest, public ::testing::WithParamInterface<UnrecordedRow> {};

// Check does more than answer: when the file matches the catalog's digest it also writes the
// entry, which is why the record is examined after it.
TEST_P(UnrecordedFileTable, IsCheckedOnceAgainstTheCatalogAndRecordedWhenItMatches) {
  const UnrecordedRow& row = GetParam();
  const auto digest = Package();
  if (row.fileMatchesCatalog)
    Write(Stored(), Bytes(world.assetsDir() / kKey));
  else
    WriteRandomFile(Stored(), kSize, 3);
  const auto catalogDigest = row.catalogNamesDigest ? std::optional(digest) : std::nullopt;
  // Done after the file is written, since the entry takes its stamp from the stored file. The
  // empty digest means that the bytes were never compared with anything.
  if (row.recordedWithoutDigest) world.installed().RecordStore(kKey, engine::FileDigest{});

  EXPECT_EQ(world.installed().Check(kKey, catalogDigest).state, row.found);
  // Read from disk, not from the world's own copy, so an entry that was held only in memory would
  // not pass.
  const InstalledRecord reread(InstalledRecord::FileIn(world.dataDir()));
  const InstalledEntry* entry = reread.Find(kKey);
  // Also guards the lines below, which dereference the entry once the rows that expect none have
  // returned.
  ASSERT_EQ(entry != nullptr, row.recorded != Recorded::No);
  if (row.recorded == Recorded::No) return;
  EXPECT_EQ(entry->digest.sha256.empty(), row.recorded == Recorded::WithoutDigest);
  if (row.recorded == Recorded::WithTheCatalogsDigest) {
    EXPECT_EQ(entry->digest, digest);
  }
  // The stamp must be that of the file as it is now, or the next look could not recognise it
  // without reading it.
  EXPECT_EQ(entry->stamp, FactsOfStoredFile(Stored())->stamp);
}

// Only a match with the catalog puts a digest in the record. A file that differs gets no entry, or
// keeps the one without a digest that it had, and a file with nothing to be compared with is
// Stored but gains nothing in the record.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnrecordedFileTable,
    ::testing::Values(UnrecordedRow{"MatchingTheCatalog", true, true, false, StoredState::Stored,
                                    Recorded::WithTheCatalogsDigest},
                      UnrecordedRow{"DifferingFromTheCatalog", false, true, false, StoredState::Damaged, Recorded::No},
                      UnrecordedRow{"WithNoDigestKnown", false, false, false, StoredState::Stored, Recorded::No},
                      UnrecordedRow{"RecordedWithoutDigestMatchingTheCatalog", true, true, true, StoredState::Stored,
                                    Recorded::WithTheCatalogsDigest},
                      UnrecordedRow{"RecordedWithoutDigestDifferingFromTheCatalog", false, true, true,
                                    StoredState::Damaged, Recorded::WithoutDigest},
                      UnrecordedRow{"RecordedWithoutDigestWithNoDigestKnown", false, false, true, StoredState::Stored,
                                    Recorded::WithoutDigest}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(InstalledAddonsTest, AFileWhoseStampIsTheRecordedOneIsTrustedWithoutReadingIt) {
  // The true size, 14 bytes here, goes into the entry, so the size agrees and only the hash is
  // wrong.
  Package();
  Write(Stored(), "whatever bytes");
  const auto facts = FactsOfStoredFile(Stored());
  // A digest the bytes do not have: reading them would find the file damaged.
  world.installed().RecordStore(kKey, engine::FileDigest{facts->size, std::string(64, 'a')});
  // Stored can come out only if the stamp decided the matter; hashing the 14 bytes would not give
  // 64 times the letter a.
  EXPECT_EQ(world.installed().Check(kKey, std::nullopt).state, StoredState::Stored);
}

TEST_F(InstalledAddonsTest, ANewDigestInTheCatalogIsAnUpdateThatTheNextInstallStores) {
  const auto old = Package(1);
  ASSERT_EQ(Install(old), LoadResult::Success);
  const auto updated = Package(2);
  // The packaged file has already changed here, yet the old digest reports no update: what counts
  // is the digest passed in against the recorded one, not the files in the assets folder.
  EXPECT_FALSE(world.installed().HasUpdate(kKey, old));
  EXPECT_TRUE(world.installed().HasUpdate(kKey, updated));

  // The stored file is undamaged, so it is the differing digest alone that makes this install copy
  // again.
  EXPECT_EQ(Install(updated), LoadResult::Success);
  EXPECT_TRUE(SameContents(world.assetsDir() / kKey, Stored()));
  EXPECT_FALSE(world.installed().HasUpdate(kKey, updated));
}

TEST_F(InstalledAddonsTest, EveryStoreIsRecordedWithItsDigestCatalogVersionAndTime) {
  const auto digest = Package();
  const auto before = std::chrono::system_clock::now();
  ASSERT_EQ(Install(digest), LoadResult::Success);
  const InstalledRecord reread(InstalledRecord::FileIn(world.dataDir()));
  ASSERT_NE(reread.Find(kKey), nullptr);
  const InstalledEntry& entry = *reread.Find(kKey);
  EXPECT_EQ(entry.digest, digest);
  EXPECT_EQ(entry.catalogVersion, "2027.1");
  // The entry holds whole seconds, so the earlier time is cut down to seconds as well: a start at
  // 100.9 becomes 100 and an install recorded as 100 still passes.
  EXPECT_GE(entry.installedAt, std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count());
  EXPECT_EQ(entry.stamp, FactsOfStoredFile(Stored())->stamp);
}

TEST_F(InstalledAddonsTest, RemoveDeletesTheFileAndItsEntry) {
  ASSERT_EQ(Install(Package()), LoadResult::Success);
  // Remove answers with the reason for a failure, so nullopt means that it worked.
  EXPECT_EQ(world.installed().Remove(kKey), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(Stored()));
  EXPECT_EQ(InstalledRecord(InstalledRecord::FileIn(world.dataDir())).Find(kKey), nullptr);
  // NotStored, where a file deleted by hand would be Damaged: the entry has gone together with the
  // file.
  EXPECT_EQ(world.installed().Check(kKey, std::nullopt).state, StoredState::NotStored);
}

TEST_F(InstalledAddonsTest, AFileThatCannotBeRemovedSaysWhyAndKeepsItsEntry) {
  ASSERT_EQ(Install(Package()), LoadResult::Success);
  // A folder that took the file's place cannot be unlinked.
  std::filesystem::remove(Stored());
  // The inner folder matters: an empty folder could be deleted by std::filesystem::remove, one
  // with something in it cannot.
  std::filesystem::create_directories(Stored() / "inside");
  const auto why = world.installed().Remove(kKey);
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find(Stored().string()), std::string::npos) << *why;
  // The entry stays as long as the removal has not succeeded, so the add-on is still known and can
  // be removed later.
  EXPECT_NE(InstalledRecord(InstalledRecord::FileIn(world.dataDir())).Find(kKey), nullptr);
}

// A process killed while it writes the record leaves the record it started from.
TEST(InstalledRecordTest, AWriteTornByAKilledProcessKeepsTheOldRecord) {
  TempDir folder;
  const auto file = InstalledRecord::FileIn(folder.path());
  const InstalledEntry kept{{12, std::string(64, 'b')}, "2027.1", 1, {}};
  ASSERT_EQ(InstalledRecord(file).Put("kept.zip", kept), std::nullopt);

  // The limit and the signal setting below apply to the child alone. It leaves through _exit,
  // which runs no destructors, so it cannot delete the folder that the parent still reads.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Writing past the limit kills the process there, half-way through the new record's file.
    std::signal(SIGXFSZ, SIG_DFL);
    // 64 bytes is the length of a single digest string, and the new record has to hold two
    // entries, so the write cannot finish below the limit.
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    InstalledRecord record(file);
    record.Put("new.zip", InstalledEntry{{34, std::string(64, 'c')}, "2027.2", 2, {}});
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Had the write fitted or merely failed, the child would have reached _exit and ended normally,
  // and the checks below would prove nothing about a torn write.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not killed mid-write";

  const InstalledRecord reread(file);
  ASSERT_NE(reread.Find("kept.zip"), nullptr);
  // The whole entry is compared, not just its presence: a half-written file in the old one's place
  // would have lost or changed it.
  EXPECT_EQ(*reread.Find("kept.zip"), kept);
  EXPECT_EQ(reread.Find("new.zip"), nullptr);
}

}  // namespace
