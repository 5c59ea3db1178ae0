/*
 * Checks the loader that copies a packaged file from the assets folder to the same key in the data
 * folder, and the rules around it. Most tests write a packaged file, start Load and step a world
 * until the task ends, then compare the stored file, the log, the analytics and any temporary
 * files left. Tables of rows cover what may occupy the stored path, which keys are refused, and
 * how raised errors turn into load results. The copy runs off the main thread in real time, so
 * several tests depend on what happens before its first frame or between frames.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <thread>

#include "engine/async/CancellationToken.h"
#include "engine/diagnostics/PrintableText.h"
#include "engine/web/WebErrors.h"
#include "loading/FileKeyPaths.h"
#include "loading/FileLoader.h"
#include "support/LoadingTestSupport.h"

namespace {

using Assets::Assets::Scripts::Core::FileLoaders::ClassifyLoadError;
using Assets::Assets::Scripts::Core::FileLoaders::FileLoader;
using loading_test::LoadingWorld;
using loading_test::SameContents;
using loading_test::TempFilesBelow;
using loading_test::WriteRandomFile;
using platform::AnalyticsReport;
using Scripts::FileLoaders::LoadResult;
using namespace std::chrono_literals;

class FileLoaderTest : public ::testing::Test {
 protected:
  // Returns the packaged file's own path, so that a test can compare the stored copy with it.
  std::filesystem::path Packaged(const std::string& key, std::size_t size = 2 * 1024 * 1024) {
    WriteRandomFile(world.assetsDir() / key, size);
    return world.assetsDir() / key;
  }

  LoadingWorld world;
};

TEST_F(FileLoaderTest, CopiesThePackagedFileToTheSameKeyInTheDataDirectory) {
  const auto source = Packaged("maps/castle.addon");
  const auto loader = std::make_shared<FileLoader>("maps/castle.addon");
  EXPECT_EQ(loader->PathToFile(), (world.dataDir() / "maps/castle.addon").string());
  EXPECT_FALSE(loader->IsLoaded());

  EXPECT_EQ(world.Run(loader->Load({})), LoadResult::Success);
  EXPECT_TRUE(loader->IsLoaded());
  EXPECT_TRUE(SameContents(source, loader->PathToFile()));
  // A successful load is silent: nothing in the log and nothing in the analytics.
  EXPECT_TRUE(world.log().Entries().empty());
  EXPECT_TRUE(world.analytics().Reports().empty());
}

TEST_F(FileLoaderTest, StoredFileGivesSuccessAtOnceWithoutCopyOrProgress) {
  Packaged("a.bin");
  std::filesystem::create_directories(world.dataDir());
  // The text differs from the packaged file, so a copy made by mistake would show in the final
  // comparison.
  std::ofstream(world.dataDir() / "a.bin") << "stored by an earlier run";
  const auto loader = std::make_shared<FileLoader>("a.bin");
  int reports = 0;
  loader->SubscribeOnProgressUpdate([&](float) { ++reports; });

  EXPECT_TRUE(loader->IsLoaded());
  auto task = loader->Load({});
  // The task is complete when Load returns, before a frame is stepped: a stored file is answered
  // inside the call.
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_FALSE(loader->IsLoading());
  EXPECT_EQ(world.Run(std::move(task)), LoadResult::Success);
  EXPECT_EQ(reports, 0);
  std::ifstream stored(world.dataDir() / "a.bin");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), "stored by an earlier run");
}

TEST_F(FileLoaderTest, SecondLoadInEveryFrameOfACopyIsInProgressAndDoesNotDisturbIt) {
  // 48 MiB, large enough for the copy to last over a number of frames.
  const auto source = Packaged("big.bin", 48 * 1024 * 1024);
  const auto loader = std::make_shared<FileLoader>("big.bin");
  std::optional<LoadResult> result;
  std::exception_ptr error;
  auto waiting = loading_test::AwaitInto(loader->Load({}), result, error);
  // A limit in real time, because the copy's length depends on the disk and not on how many frames
  // are stepped.
  const auto end = std::chrono::steady_clock::now() + 30s;
  for (int frame = 0; !result && !error; ++frame) {
    ASSERT_LT(std::chrono::steady_clock::now(), end) << "the copy did not end";
    // The move into place and its flush run after the transfer, off the main thread: busy there too.
    ASSERT_TRUE(loader->IsLoading()) << "idle in frame " << frame << " before the load ended";
    // A headless run paces its frames while the copy runs, so the copy takes its real time on the clock.
    ASSERT_TRUE(world.engine().offThreadWork().Running()) << "frame " << frame;
    // The same loader is asked again while its copy runs. The answer must be ready at once, and
    // the final comparison shows that the running copy was not harmed.
    auto second = loader->Load({});
    ASSERT_TRUE(second.IsCompleted()) << "frame " << frame;
    ASSERT_EQ(world.Run(std::move(second)), LoadResult::InProgress) << "frame " << frame;
    world.Step();
    // Gives the copying thread some real time between frames.
    std::this_thread::sleep_for(200us);
  }
  ASSERT_FALSE(error);
  EXPECT_EQ(*result, LoadResult::Success);
  EXPECT_FALSE(loader->IsLoading());
  EXPECT_FALSE(world.engine().offThreadWork().Running());
  EXPECT_TRUE(SameContents(source, loader->PathToFile()));
}

// Every copy begins by sweeping its folder of temporary files that killed runs left; a copy that another
// loader begins in the same folder must never take this one's file, finished or not.
TEST_F(FileLoaderTest, CopiesBegunInTheSameFolderInEveryFrameLeaveEachOthersFilesAlone) {
  // The sizes differ by a factor of 256 (16 MiB against 64 KiB), so small copies can begin and end
  // while one large copy is still under way.
  const auto large = Packaged("maps/large.addon", 16 * 1024 * 1024);
  const auto small = Packaged("maps/small.addon", 64 * 1024);
  const auto other = std::make_shared<FileLoader>("maps/small.addon");
  // Without overwrite, the second small load would find the stored file and return without
  // copying, and so without sweeping the folder.
  other->SetIsOverwriteFile(true);
  std::vector<LoadResult> otherResults;
  // Keeps the started loads alive until the test ends. Declared after the results they write to,
  // so the tasks are destroyed first.
  std::vector<engine::Task<void>> otherLoads;
  for (int round = 0; round < 4; ++round) {
    // Removes the last round's copy; otherwise the new loader would find it stored and finish at
    // once.
    std::filesystem::remove(world.dataDir() / "maps/large.addon");
    const auto loader = std::make_shared<FileLoader>("maps/large.addon");
    std::optional<LoadResult> result;
    std::exception_ptr error;
    auto waiting = loading_test::AwaitInto(loader->Load({}), result, error);
    ASSERT_TRUE(world.StepUntil([&] {
      // Starts the next small copy as soon as the last has ended, so that sweeps fall at many
      // different moments of the large copy.
      if (!other->IsLoading()) {
        // The loader and the result list are parameters and not captures: a coroutine keeps its
        // parameters in its own frame, while captures would live in this lambda object, which is
        // gone when the block ends and the load is still running.
        auto load = [](std::shared_ptr<FileLoader> copier, std::vector<LoadResult>& results) -> engine::Task<void> {
          results.push_back(co_await copier->Load({}));
        };
        otherLoads.push_back(load(other, otherResults));
      }
      return result.has_value() || error != nullptr;
    }));
    ASSERT_FALSE(error);
    ASSERT_EQ(*result, LoadResult::Success) << "round " << round;
    EXPECT_TRUE(SameContents(large, loader->PathToFile()));
  }
  // The last small copy may still run after the final round; its temporary file would otherwise be
  // found below.
  ASSERT_TRUE(world.StepUntil([&] { return !other->IsLoading(); }));
  EXPECT_GE(otherResults.size(), 4u) << "too few copies ran beside the large ones to test anything";
  for (LoadResult otherResult : otherResults) EXPECT_EQ(otherResult, LoadResult::Success);
  EXPECT_TRUE(SameContents(small, other->PathToFile()));
  EXPECT_TRUE(TempFilesBelow(world.dataDir()).empty());
  EXPECT_EQ(world.log().Count(engine::LogLevel::Exception), 0u);
}

TEST_F(FileLoaderTest, CancelledCopyIsCancelWithNothingLoggedOrLeft) {
  Packaged("a.bin", 1024 * 1024);
  const auto loader = std::make_shared<FileLoader>("a.bin");
  engine::CancellationSource cancellation;
  auto task = loader->Load(cancellation.Token());
  // Before the copy's first frame, which it always waits for, so the copy cannot end first.
  cancellation.Cancel();
  const auto result = world.Run(std::move(task));

  EXPECT_EQ(result, LoadResult::Cancel);
  // Cancelling is the caller's wish and not a failure, so it leaves no log entry.
  EXPECT_TRUE(world.log().Entries().empty());
  EXPECT_FALSE(loader->IsLoaded());
  EXPECT_TRUE(TempFilesBelow(world.dataDir()).empty());
}

TEST_F(FileLoaderTest, MissingPackagedFileIsInternalErrorWithoutReports) {
  // Nothing was packaged under this key. The error ends as a result and is not thrown at the
  // caller, and it is not worth an analytics report.
  const auto loader = std::make_shared<FileLoader>("missing.bin");
  EXPECT_EQ(world.Run(loader->Load({})), LoadResult::InternalError);
  EXPECT_TRUE(world.analytics().Reports().empty());
  EXPECT_FALSE(loader->IsLoaded());
}

TEST_F(FileLoaderTest, OverwriteReplacesAStoredFile) {
  const auto source = Packaged("a.bin");
  std::filesystem::create_directories(world.dataDir());
  std::ofstream(world.dataDir() / "a.bin") << "old";
  const auto loader = std::make_shared<FileLoader>("a.bin");
  // Set before Load; with it the loader copies although a file is already stored.
  loader->SetIsOverwriteFile(true);
  EXPECT_EQ(world.Run(loader->Load({})), LoadResult::Success);
  EXPECT_TRUE(SameContents(source, loader->PathToFile()));
}

// What may take a stored file's path, before the copy or while it runs, and what a load makes of it.
struct OccupantRow {
  const char* name;
  // Puts something at `stored`. `beside` is the world's root folder, where the link rows keep
  // their targets, away from the stored path.
  std::function<void(const std::filesystem::path& stored, const std::filesystem::path& beside)> occupy;
  // False: the occupant is there before Load is called. True: it appears after Load has returned
  // its task and before a frame is stepped.
  bool whileCopying;
  bool overwrite;
  LoadResult expected;
  bool copied;  // the packaged file is then stored at the path
};

void PrintTo(const OccupantRow& row, std::ostream* stream) { *stream << row.name; }

class StoredPathOccupant : public ::testing::TestWithParam<OccupantRow> {};

TEST_P(StoredPathOccupant, IsStoredOnlyWhenARegularFileIsReadableThere) {
  const OccupantRow& row = GetParam();
  LoadingWorld world;
  loading_test::WriteRandomFile(world.assetsDir() / "maps/castle.addon", 16 * 1024 * 1024);
  const auto stored = world.dataDir() / "maps/castle.addon";
  // The occupants are made with calls that need the parent folder to exist, and in the rows that
  // occupy the path first, no load has run yet to create it.
  std::filesystem::create_directories(stored.parent_path());
  const auto loader = std::make_shared<FileLoader>("maps/castle.addon");
  loader->SetIsOverwriteFile(row.overwrite);

  if (!row.whileCopying) row.occupy(stored, world.root());
  auto task = loader->Load({});
  // Load has looked at the path by now, found it free and begun the copy, so the occupant turns up
  // between that check and the move into place. The move has to notice it by itself.
  if (row.whileCopying) row.occupy(stored, world.root());
  const auto result = world.Run(std::move(task));

  EXPECT_EQ(result, row.expected);
  // IsLoaded must agree with the outcome: true after Success, also where a link leads to the file,
  // and false for a folder, a pipe or a dangling link.
  EXPECT_EQ(loader->IsLoaded(), row.expected == LoadResult::Success);
  if (row.copied) {
    // symlink_status looks at the path itself and does not follow a link. In the row with a link
    // to a file and overwrite, the link must be replaced by a real file and not written through to
    // its target.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(stored)));
    EXPECT_TRUE(SameContents(world.assetsDir() / "maps/castle.addon", stored));
  }
  if (row.expected != LoadResult::Success) {
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Exception, stored.string())) << "the log names the path";
    // Here too the link is not followed: exists(stored) would answer false for a dangling link
    // that is still there.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(stored))) << "what was there is left";
  }
  EXPECT_TRUE(TempFilesBelow(world.dataDir()).empty());
}

// The folder holds a file, so replacing it would lose something.
void Folder(const std::filesystem::path& stored, const std::filesystem::path&) {
  std::filesystem::create_directory(stored);
  std::ofstream(stored / "inside.txt") << "kept";
}
void DanglingLink(const std::filesystem::path& stored, const std::filesystem::path& beside) {
  std::filesystem::create_symlink(beside / "nothing-here", stored);
}
void LinkToAFolder(const std::filesystem::path& stored, const std::filesystem::path& beside) {
  std::filesystem::create_directory(beside / "a-folder");
  std::filesystem::create_symlink(beside / "a-folder", stored);
}
// The target's text differs from the packaged file. Without overwrite the link counts as the
// stored file and no copy is made; with overwrite the packaged contents must be at the path.
void LinkToAFile(const std::filesystem::path& stored, const std::filesystem::path& beside) {
  std::ofstream(beside / "a-file.addon") << "stored elsewhere";
  std::filesystem::create_symlink(beside / "a-file.addon", stored);
}
// A plain open for reading waits until some writer opens the pipe, so a loader that tried the path
// by opening it that way would hang. Its type has to be asked first.
void NamedPipe(const std::filesystem::path& stored, const std::filesystem::path&) { ::mkfifo(stored.c_str(), 0644); }

// The dangling link shows why timing is a column: found before the copy it is replaced and the
// load succeeds, while one that appears during the copy makes the load fail and is left in place.
INSTANTIATE_TEST_SUITE_P(
    Occupants, StoredPathOccupant,
    ::testing::Values(OccupantRow{"Folder", Folder, false, false, LoadResult::InternalError, false},
                      OccupantRow{"FolderWithOverwrite", Folder, false, true, LoadResult::InternalError, false},
                      OccupantRow{"FolderWhileCopying", Folder, true, false, LoadResult::InternalError, false},
                      OccupantRow{"LinkToAFolder", LinkToAFolder, false, false, LoadResult::InternalError, false},
                      OccupantRow{"NamedPipe", NamedPipe, false, false, LoadResult::InternalError, false},
                      // A link to nothing names no file: removing it loses nothing.
                      OccupantRow{"DanglingLink", DanglingLink, false, false, LoadResult::Success, true},
                      OccupantRow{"DanglingLinkWhileCopying", DanglingLink, true, false, LoadResult::InternalError,
                                  false},
                      // A link to a readable file is a stored file, as the opener reads it.
                      OccupantRow{"LinkToAFile", LinkToAFile, false, false, LoadResult::Success, false},
                      OccupantRow{"LinkToAFileWithOverwrite", LinkToAFile, false, true, LoadResult::Success, true}),
    [](const auto& row) { return std::string(row.param.name); });

// Keys come from catalog data: none may reach outside the two roots, not even to test for a file, none may
// hold what would forge a line of whatever prints it, none may reach what the application keeps in its data
// folder or what a sweep takes for a leftover, and none is longer than the file system takes.
struct UnsafeKeyRow {
  const char* name;
  // A std::string and not a C string, because one key holds a NUL: "a\0b" is built with its length
  // of 3, and a C string would end after the "a".
  std::string key;
};

void PrintTo(const UnsafeKeyRow& row, std::ostream* stream) { *stream << row.name; }

class UnsafeFileKey : public ::testing::TestWithParam<UnsafeKeyRow> {};

TEST_P(UnsafeFileKey, IsRefusedAsInternalErrorWithoutTouchingAnythingOutside) {
  LoadingWorld world;
  // A file beside the roots that a climbing key would reach, and a stored copy an absolute key would name.
  std::ofstream(world.root() / "outside.bin") << "outside";
  const auto loader = std::make_shared<FileLoader>(GetParam().key);
  // The climbing keys name a file that does exist, so false here means that the key was refused,
  // not that nothing was found.
  EXPECT_FALSE(loader->IsLoaded());
  EXPECT_EQ(world.Run(loader->Load({})), LoadResult::InternalError);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Exception, "invalid_argument"));
  for (const auto& entry : world.log().Entries())
    EXPECT_FALSE(engine::HoldsControlCharacter(entry.message)) << "the key is logged escaped";
  EXPECT_TRUE(world.analytics().Reports().empty());
  // The key is refused before folders are made for it, so the data folder does not appear.
  EXPECT_FALSE(std::filesystem::exists(world.dataDir())) << "nothing was created";
}

// ".//./log.txt" names the same file as "log.txt", so the reserved names must be compared after
// the path is normalised. The two temporary forms are 32 hex digits with ".temp", and a name
// followed by a dot, 16 hex digits and ".tmp". The C1 control is written as two literals because a
// hex escape takes in every hex digit that follows, so "\x9b2" would be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Keys, UnsafeFileKey,
    ::testing::Values(UnsafeKeyRow{"Empty", ""}, UnsafeKeyRow{"ClimbsOut", "../outside.bin"},
                      UnsafeKeyRow{"ClimbsOutOfASubfolder", "a/../../outside.bin"},
                      UnsafeKeyRow{"Absolute", "/etc/hostname"}, UnsafeKeyRow{"Folder", "folder/"},
                      UnsafeKeyRow{"Dot", "."}, UnsafeKeyRow{"DotDot", ".."},
                      UnsafeKeyRow{"Nul", std::string("a\0b", 3)},
                      UnsafeKeyRow{"LineBreak", "m/x\nLoadResult: Success"},
                      UnsafeKeyRow{"CarriageReturn", "m/x\rStored file: /"}, UnsafeKeyRow{"Tab", "m/\tx"},
                      UnsafeKeyRow{"TerminalEscape", "m/\x1b[2Jx"}, UnsafeKeyRow{"Delete", "m/x\x7f"},
                      UnsafeKeyRow{"C1Control",
                                   "m/\xc2\x9b"
                                   "2Jx"},
                      UnsafeKeyRow{"Log", "log.txt"}, UnsafeKeyRow{"LogBehindDots", ".//./log.txt"},
                      UnsafeKeyRow{"Analytics", "analytics.jsonl"}, UnsafeKeyRow{"Preferences", "preferences.json"},
                      UnsafeKeyRow{"PreferencesSetAside", "preferences.json.broken.2"},
                      UnsafeKeyRow{"ConsentAnswer", "consent/answer.json"},
                      UnsafeKeyRow{"LanguageChoice", "localization/language.json"},
                      UnsafeKeyRow{"InstanceLock", "instance.lock"}, UnsafeKeyRow{"InstalledRecord", "installed.json"},
                      UnsafeKeyRow{"CopyTempForm", "addons/0123456789abcdef0123456789abcdef.temp"},
                      UnsafeKeyRow{"ReplaceTempForm", "addons/castle.zip.0123456789abcdef.tmp"},
                      UnsafeKeyRow{"PartOverNameMax", "addons/" + std::string(256, 'a')},
                      UnsafeKeyRow{"KeyOverItsBound",
                                   [] {
                                     // Two characters are added at a time up to exactly 1024, and
                                     // the final "b" makes 1025, one over the bound. The parts are
                                     // one character long, so the length of the whole key is what
                                     // refuses it.
                                     std::string key;
                                     while (key.size() < 1024) key += "a/";
                                     return key + "b";
                                   }()}),
    [](const auto& row) { return std::string(row.param.name); });

// Near each refused form, what is still an add-on's file: an own name below the top or differing in case
// (another file where names are case-sensitive, as here), a name only beginning like one, a temporary form's
// near miss, and lengths at their bounds.
TEST(SafeFileKey, IsAcceptedUpToEachBound) {
  // The accepted twin of the key over its bound: 1022 characters and "bb" make exactly 1024.
  std::string longestKey;
  while (longestKey.size() < 1022) longestKey += "a/";
  longestKey += "bb";
  // The near misses differ by one feature: ".zip" between the 32 digits and ".temp", 15 digits
  // where 16 are needed, or no file name before the dot and the digits. A part of 255 characters
  // passes where 256 is refused. These keys go straight to the check, with no loader or file
  // involved.
  for (const std::string& key :
       {std::string("addons/log.txt"), std::string("LOG.TXT"), std::string("consents/a.zip"),
        std::string("preferences.jsonl"), std::string("addons/0123456789abcdef0123456789abcdef.zip.temp"),
        std::string("addons/castle.zip.0123456789abcde.tmp"), std::string(".0123456789abcdef.tmp"),
        "addons/" + std::string(255, 'a'), longestKey})
    EXPECT_EQ(Scripts::FileLoaders::WhyFileKeyIsRefused(key), std::nullopt) << key;
}

TEST(FileLoaderIsLoaded, FollowsTheFileAsItComesAndGoes) {
  LoadingWorld world;
  // One loader is kept throughout and Load is not called, so IsLoaded has to look at the file
  // system anew and cannot rely on an earlier answer.
  const auto loader = std::make_shared<FileLoader>("x/y.bin");
  EXPECT_FALSE(loader->IsLoaded());
  std::filesystem::create_directories(world.dataDir() / "x");
  std::ofstream(world.dataDir() / "x/y.bin") << "1";
  EXPECT_TRUE(loader->IsLoaded());
  std::filesystem::remove(world.dataDir() / "x/y.bin");
  EXPECT_FALSE(loader->IsLoaded());
}

// Given its paths, a loader needs no running engine (none runs here) and keeps the two roots apart: the stored
// file is looked for under the data folder only, and found there it loads at once.
TEST(FileLoaderGivenItsPaths, FindsTheStoredFileUnderItsDataFolderWithNoEngineRunning) {
  TempDir root;
  // The assets folder is named here but the test does not create it, so Success can come only from
  // the stored file.
  const engine::ApplicationPaths paths{"com.example.loader", root.path() / "data", (root.path() / "assets").string()};
  std::filesystem::create_directories(paths.persistentDataPath / "maps");
  std::ofstream(paths.persistentDataPath / "maps/castle.addon") << "stored by an earlier run";
  // Declared before the loader, as the paths are, so both are destroyed after it.
  engine::OffThreadWork work;
  const auto loader = std::make_shared<FileLoader>("maps/castle.addon", std::nullopt, paths, work);

  EXPECT_EQ(loader->PathToFile(), (paths.persistentDataPath / "maps/castle.addon").string());
  EXPECT_TRUE(loader->IsLoaded());
  std::optional<LoadResult> result;
  std::exception_ptr error;
  auto waiting = loading_test::AwaitInto(loader->Load({}), result, error);
  // There is no engine to step a frame, so the task must finish inside the call; the result is
  // read only after this holds.
  ASSERT_TRUE(waiting.IsCompleted()) << "a stored file needs no frame";
  EXPECT_FALSE(error);
  EXPECT_EQ(result, LoadResult::Success);
}

// The kinds of raised errors and what each becomes.
struct ErrorRow {
  const char* name;
  std::exception_ptr error;
  LoadResult expected;
  // In the rows, true for all but a cancel and a full disk, which are expected ends of a load.
  bool logged;
  // In the rows, true only together with UnknownError: an error with a known cause is not sent to
  // the analytics.
  bool reported;
};

void PrintTo(const ErrorRow& row, std::ostream* stream) { *stream << row.name; }

class RaisedErrorTable : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(RaisedErrorTable, ClassifiesLogsAndReports) {
  const ErrorRow& row = GetParam();
  engine::Log::SetConsoleLevel(std::nullopt);
  TestWorld world;
  engine::LogCapture& log = world.log();
  // Drops what was logged while the world was built, so the counts below belong to the call under
  // test alone.
  log.Clear();
  platform::AnalyticsCapture analytics(world.analytics());
  EXPECT_EQ(ClassifyLoadError(row.error), row.expected);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), row.logged ? 1u : 0u);
  EXPECT_EQ(analytics.Count(AnalyticsReport::Kind::UnhandledException), row.reported ? 1u : 0u);
  // Together with the line above: one report of the right kind and none of another kind.
  EXPECT_EQ(analytics.Reports().size(), row.reported ? 1u : 0u);
}

// Wraps an error under its exact type `Error`, so that the classifier can tell it by type when it
// rethrows the pointer.
template <class Error, class... Arguments>
std::exception_ptr Make(Arguments&&... arguments) {
  return std::make_exception_ptr(Error(std::forward<Arguments>(arguments)...));
}

// The code made from std::errc is in the generic category. These rows check that an error raised
// by the standard library is sorted like one made from a raw errno value.
std::exception_ptr FilesystemError(std::errc code) {
  return Make<std::filesystem::filesystem_error>("op", "/p", std::make_error_code(code));
}

// Several causes share a result: EACCES, EROFS and a not-permitted error are NoAccess; ENOSPC,
// EDQUOT and EFBIG are DiskIsFull. A full disk is also known by its message, as the plain
// runtime_error shows. An int is thrown in the last row, so the classifier must also handle what
// does not derive from std::exception; it becomes UnknownError, logged and reported.
INSTANTIATE_TEST_SUITE_P(
    Rows, RaisedErrorTable,
    ::testing::Values(
        ErrorRow{"Cancelled", Make<engine::OperationCanceledError>(), LoadResult::Cancel, false, false},
        ErrorRow{"HttpRequest", Make<engine::HttpRequestError>("bad address"), LoadResult::ConnectionError, true,
                 false},
        ErrorRow{"WebAccess", Make<engine::WebAccessError>("no worker"), LoadResult::ConnectionError, true, false},
        ErrorRow{"FileNotFound", FilesystemError(std::errc::no_such_file_or_directory), LoadResult::InternalError, true,
                 false},
        ErrorRow{"InvalidArgument", Make<std::invalid_argument>("bad key"), LoadResult::InternalError, true, false},
        ErrorRow{"InvalidArgumentErrno", FilesystemError(std::errc::invalid_argument), LoadResult::InternalError, true,
                 false},
        ErrorRow{"FolderInTheWay", engine::MakeStorageError(EISDIR, "A folder is in the way of the file", "/p"),
                 LoadResult::InternalError, true, false},
        ErrorRow{"SomethingElseInTheWay",
                 engine::MakeStorageError(EEXIST, "Something other than a file is in the way of", "/p"),
                 LoadResult::InternalError, true, false},
        ErrorRow{"AccessDenied", engine::MakeStorageError(EACCES, "Cannot create", "/p"), LoadResult::NoAccess, true,
                 false},
        ErrorRow{"ReadOnlyFileSystem", engine::MakeStorageError(EROFS, "Cannot create", "/p"), LoadResult::NoAccess,
                 true, false},
        ErrorRow{"PermissionFromFilesystem", FilesystemError(std::errc::operation_not_permitted), LoadResult::NoAccess,
                 true, false},
        ErrorRow{"NoSpace", engine::MakeStorageError(ENOSPC, "Cannot write", "/p"), LoadResult::DiskIsFull, false,
                 false},
        ErrorRow{"QuotaExceeded", engine::MakeStorageError(EDQUOT, "Cannot write", "/p"), LoadResult::DiskIsFull, false,
                 false},
        ErrorRow{"OverTheFileSizeLimit", engine::MakeStorageError(EFBIG, "Cannot write", "/p"), LoadResult::DiskIsFull,
                 false, false},
        ErrorRow{"DiskFullInAnyMessage", Make<std::runtime_error>("Disk full. somewhere"), LoadResult::DiskIsFull,
                 false, false},
        ErrorRow{"InputOutput", engine::MakeStorageError(EIO, "Cannot flush", "/p"), LoadResult::UnknownError, true,
                 true},
        ErrorRow{"Other", Make<std::logic_error>("something else"), LoadResult::UnknownError, true, true},
        ErrorRow{"NotAnException", std::make_exception_ptr(42), LoadResult::UnknownError, true, true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
