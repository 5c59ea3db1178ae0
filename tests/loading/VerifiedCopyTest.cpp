// A load given the digest its catalog entry names stores only that file, from a folder and over HTTP alike,
// and refuses at once a file that the data folder's file system has no room for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/files/Sha256.h"
#include "loading/FileLoader.h"
#include "support/LoadingTestSupport.h"

namespace {

using Assets::Assets::Scripts::Core::FileLoaders::FileLoader;
using loading_test::LoadingWorld;
using loading_test::TempFilesBelow;
using platform::AnalyticsReport;
using Scripts::FileLoaders::LoadResult;

// 3,145,733 bytes. The odd 5 keeps the size from being a whole number of mebibytes, so a copy made
// in such round blocks would end on a partial one.
constexpr std::size_t kPackagedSize = 3 * 1024 * 1024 + 5;

// Decides whether the world is given a server address or a folder as the place its packaged files
// come from.
enum class Source { Folder, Http };

// What became of the packaged file after its digest was recorded.
struct DigestRow {
  const char* name;
  Source source;
  std::function<void(const std::filesystem::path& file)> change;  // none: it is the recorded file
};

void PrintTo(const DigestRow& row, std::ostream* stream) { *stream << row.name; }

// Flips the byte at 3,145,733 / 2 = 1,572,866. The size stays as recorded, so only the hash can
// tell this file from the right one.
void ChangeAByte(const std::filesystem::path& file) { loading_test::FlipByte(file, kPackagedSize / 2); }
// Leaves 3,145,732 bytes, each equal to the recorded one at its place; a check of the received
// bytes alone, without the total, would miss it.
void CutTheLastByte(const std::filesystem::path& file) { std::filesystem::resize_file(file, kPackagedSize - 1); }
// Append mode keeps the existing bytes, giving 3,145,734: the recorded file in full, followed by
// one byte too many.
void AppendAByte(const std::filesystem::path& file) { std::ofstream(file, std::ios::app | std::ios::binary) << 'x'; }

// One server for the suite, serving a folder that each row puts its own file in.
class PackagedDigestTable : public ::testing::TestWithParam<DigestRow> {
 protected:
  // Runs once before the first row, so the rows share one server instead of starting one each. The
  // folder has to exist first because the server is given its path.
  static void SetUpTestSuite() {
    served = std::make_unique<TempDir>();
    server = std::make_unique<loading_test::LoopbackServer>(served->path());
  }
  // Reverse order of the set-up: the server goes before the folder it serves is removed.
  static void TearDownTestSuite() {
    server.reset();
    served.reset();
  }

  // Static because gtest makes a new fixture object for each row, while these must last for the
  // whole suite.
  static inline std::unique_ptr<TempDir> served;
  static inline std::unique_ptr<loading_test::LoopbackServer> server;
};

// Takes one digest before the row's change and one after it. The load is given the first, so an
// unchanged file must be stored, and a changed one must be refused with both hashes in the log.
TEST_P(PackagedDigestTable, StoresOnlyTheRecordedFile) {
  const DigestRow& row = GetParam();
  if (row.source == Source::Http && !server->IsRunning()) GTEST_SKIP() << "the loopback HTTP server did not start";
  // The row's name is part of the key, so rows that share the served folder do not overwrite each
  // other's files.
  const std::string key = std::string("addons/") + row.name + ".zip";
  // Optional so that the world can be built in place by one of two constructors, chosen by the
  // row.
  std::optional<LoadingWorld> world;
  if (row.source == Source::Http)
    world.emplace(server->Address("/files"));
  else
    world.emplace();
  const auto packaged = (row.source == Source::Http ? served->path() : world->assetsDir()) / key;
  loading_test::WriteRandomFile(packaged, kPackagedSize);
  // Must come before the change below; taken later, it would describe the altered file and every
  // row would succeed.
  const engine::FileDigest recorded = engine::DigestOfFile(packaged);
  if (row.change) row.change(packaged);
  const engine::FileDigest found = engine::DigestOfFile(packaged);

  const auto loader = std::make_shared<FileLoader>(key, recorded);
  const LoadResult result = world->Run(loader->Load({}));

  // Stands before the branch because it holds for both outcomes: a refused copy must clean up
  // after itself too.
  EXPECT_TRUE(TempFilesBelow(world->dataDir()).empty());
  // A row without a change expects success, and also that nothing was sent to analytics.
  if (!row.change) {
    EXPECT_EQ(result, LoadResult::Success);
    EXPECT_TRUE(loading_test::SameContents(packaged, loader->PathToFile()));
    EXPECT_TRUE(world->analytics().Reports().empty());
    return;
  }
  // A wrong digest has no result of its own; it comes back as a connection error from a folder as
  // well as over HTTP.
  EXPECT_EQ(result, LoadResult::ConnectionError);
  EXPECT_FALSE(std::filesystem::exists(loader->PathToFile())) << "a file that is not the recorded one is not stored";
  const auto entries = world->log().Entries();
  // Picks the first entry that mentions the key, so other log lines do not disturb the test.
  const auto line = std::find_if(entries.begin(), entries.end(), [&](const engine::LogCapture::Entry& entry) {
    return entry.message.find(key) != std::string::npos;
  });
  // Has to be an ASSERT: the lines below dereference the iterator, which must not be done at the
  // end.
  ASSERT_NE(line, entries.end()) << "a log line names the key";
  EXPECT_NE(line->message.find(recorded.sha256), std::string::npos) << line->message;
  EXPECT_NE(line->message.find(found.sha256), std::string::npos) << line->message;
  const auto reports = world->analytics().Reports();
  // Exactly one report, so a refusal is not sent twice; the ASSERT also guards the indexing below.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, AnalyticsReport::Kind::Event);
  EXPECT_EQ(reports[0].name, "Connection error");
  EXPECT_EQ(reports[0].parameters.at(0).second, line->message) << "the event carries what the log says";
}

INSTANTIATE_TEST_SUITE_P(Rows, PackagedDigestTable,
                         ::testing::Values(DigestRow{"FolderAsRecorded", Source::Folder, nullptr},
                                           DigestRow{"FolderWithAChangedByte", Source::Folder, ChangeAByte},
                                           DigestRow{"FolderShorter", Source::Folder, CutTheLastByte},
                                           DigestRow{"FolderLonger", Source::Folder, AppendAByte},
                                           DigestRow{"HttpAsRecorded", Source::Http, nullptr},
                                           DigestRow{"HttpWithAChangedByte", Source::Http, ChangeAByte},
                                           DigestRow{"HttpShorter", Source::Http, CutTheLastByte},
                                           DigestRow{"HttpLonger", Source::Http, AppendAByte}),
                         [](const auto& row) { return std::string(row.param.name); });

// The free space the data folder's file system reports against the size the copy needs: the recorded size
// when the entry names a digest, or else the packaged file's own.
enum class Recorded { Nothing, AsPackaged, TwiceTheSize };

// One case of needed against free bytes. A copy fits when free is at least the needed size, so
// kPackagedSize free is enough and kPackagedSize - 1 is not.
struct FreeSpaceRow {
  const char* name;
  Source source;  // over HTTP the source's size is the one its response announces
  Recorded recorded;
  std::optional<std::uint64_t> free;  // none: the file system cannot tell
  LoadResult expected;
};

void PrintTo(const FreeSpaceRow& row, std::ostream* stream) { *stream << row.name; }

class FreeSpaceTable : public ::testing::TestWithParam<FreeSpaceRow> {};

// Replaces the real free-space query with a callback that answers from the row and notes each
// call, so the test can check the result as well as when and for which folder the loader asked.
TEST_P(FreeSpaceTable, ACopyThatCannotFitIsDiskIsFullBeforeAnythingIsCreated) {
  const FreeSpaceRow& row = GetParam();
  const std::string key = "store/addon.zip";
  TempDir packaged;
  loading_test::WriteRandomFile(packaged.path() / key, kPackagedSize);
  // Stays empty for folder rows; the world below takes its source from whether it holds a server.
  std::optional<loading_test::LoopbackServer> server;
  if (row.source == Source::Http) {
    server.emplace(packaged.path());
    if (!server->IsRunning()) GTEST_SKIP() << "the loopback HTTP server did not start";
  }
  LoadingWorld world(server ? server->Address("/files") : packaged.path().string());
  std::optional<engine::FileDigest> digest;
  if (row.recorded != Recorded::Nothing) digest = engine::DigestOfFile(packaged.path() / key);
  // The digest is set whenever recorded is not Nothing, so it can be dereferenced here. Doubling
  // gives 6,291,466 bytes against 3,145,734 free: the real file would fit, the recorded size does
  // not.
  if (row.recorded == Recorded::TwiceTheSize) digest->size *= 2;
  std::vector<std::filesystem::path> measured;
  std::vector<bool> tempPresentWhenMeasured;
  const auto loader = std::make_shared<FileLoader>(key, digest, world.engine().paths(), world.engine().offThreadWork(),
                                                   nullptr, [&](const std::filesystem::path& folder) {
                                                     measured.push_back(folder);
                                                     // Looks for temporary files at the moment of the
                                                     // call, since afterwards they would be gone whether
                                                     // or not one had existed.
                                                     tempPresentWhenMeasured.push_back(!TempFilesBelow(folder).empty());
                                                     return row.free;
                                                   });

  EXPECT_EQ(world.Run(loader->Load({})), row.expected);

  // Comparing whole vectors checks the folder and the number of calls together: a second query
  // would make the vector longer and fail.
  EXPECT_EQ(measured, std::vector{world.dataDir() / "store"}) << "the folder the file goes in, once";
  EXPECT_EQ(tempPresentWhenMeasured, std::vector{false}) << "asked before the temporary file is made";
  EXPECT_TRUE(TempFilesBelow(world.dataDir()).empty());
  // Ties the stored file to the result in both directions: present on success, absent on a full
  // disk.
  EXPECT_EQ(std::filesystem::exists(loader->PathToFile()), row.expected == LoadResult::Success);
  // Unlike a digest mismatch, this refusal must not write to the log.
  if (row.expected == LoadResult::DiskIsFull) {
    EXPECT_TRUE(world.log().Entries().empty()) << "a full disk is no fault";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FreeSpaceTable,
    ::testing::Values(
        // The packaged file itself would fit: the recorded size is what counts.
        FreeSpaceRow{"RecordedSizeDoesNotFit", Source::Folder, Recorded::TwiceTheSize, kPackagedSize + 1,
                     LoadResult::DiskIsFull},
        FreeSpaceRow{"SourceSizeDoesNotFit", Source::Folder, Recorded::Nothing, kPackagedSize - 1,
                     LoadResult::DiskIsFull},
        FreeSpaceRow{"RecordedSizeFitsExactly", Source::Folder, Recorded::AsPackaged, kPackagedSize,
                     LoadResult::Success},
        FreeSpaceRow{"SourceSizeFitsExactly", Source::Folder, Recorded::Nothing, kPackagedSize, LoadResult::Success},
        FreeSpaceRow{"FreeSpaceUnknown", Source::Folder, Recorded::AsPackaged, std::nullopt, LoadResult::Success},
        FreeSpaceRow{"RecordedSizeDoesNotFitOverHttp", Source::Http, Recorded::TwiceTheSize, kPackagedSize + 1,
                     LoadResult::DiskIsFull},
        FreeSpaceRow{"AnnouncedSizeDoesNotFitOverHttp", Source::Http, Recorded::Nothing, kPackagedSize - 1,
                     LoadResult::DiskIsFull},
        FreeSpaceRow{"AnnouncedSizeFitsExactlyOverHttp", Source::Http, Recorded::Nothing, kPackagedSize,
                     LoadResult::Success}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
